#pragma once
// What the game asks of the device it runs on: the one clock of the game (free coins,
// timestamps, dates), the time zone, a stable identifier of this installation, the kind of
// network connection, the network interfaces, the operating system, permissions, opening a
// web address and starting a program. The application provides one through
// engine.services(): the desktop one in a window, a fake in tests and headless runs.
#include <chrono>
#include <string>
#include <vector>

namespace platform {

// A local network is a wireless one (Wi-Fi) or a wired one; both count as online.
enum class Reachability { NotReachable, ViaCarrier, ViaLocalNetwork, ViaWiredNetwork };

struct InterfaceAddress {
    enum class Family { IPv4, IPv6 };
    Family family = Family::IPv4;
    std::string text;  // dotted decimal for IPv4
};

// One network interface with its unicast addresses, in the system's order.
struct NetworkInterface {
    std::string name;
    bool supportsIPv4 = true;
    std::vector<InterfaceAddress> unicast;
};

class Device {
public:
    using Clock = std::chrono::system_clock;

    virtual ~Device() = default;

    virtual Clock::time_point now() const = 0;
    // Local time minus UTC, now.
    virtual std::chrono::seconds utcOffset() const = 0;
    // The same text on every start of this installation; never the machine's own id.
    virtual std::string deviceId() const = 0;
    virtual Reachability reachability() const = 0;
    virtual std::vector<NetworkInterface> interfaces() const = 0;
    virtual std::string osDescription() const = 0;
    virtual bool hasPermission(const std::string& name) const = 0;
    // Asks the player; the answer is not waited for. The desktop has nothing to ask.
    virtual void requestPermission(const std::string& name) = 0;
    // Hands the address to the desktop's browser. False (and a log line) when that failed.
    virtual bool openUrl(const std::string& url) = 0;
    // Starts a program with these arguments, never through a shell. False (and a log line)
    // when it could not be started.
    virtual bool startProcess(const std::string& program, const std::vector<std::string>& args) = 0;
};

}  // namespace platform
