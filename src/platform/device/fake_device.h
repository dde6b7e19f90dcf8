#pragma once
// A device whose every answer is set by the test or script: the clock stands still at the
// time set until it is set or advanced again. Opened addresses, started programs and
// permission requests are recorded instead of done.
#include <optional>
#include <string>
#include <vector>

#include "platform/device/device.h"

namespace platform {

class FakeDevice final : public Device {
public:
    FakeDevice() = default;
    FakeDevice(Clock::time_point now, std::chrono::seconds utcOffset) : now_(now), offset_(utcOffset) {}

    Clock::time_point now() const override { return now_; }
    std::chrono::seconds utcOffset() const override { return offset_; }
    std::string deviceId() const override { return id_; }
    Reachability reachability() const override { return reachability_; }
    std::vector<NetworkInterface> interfaces() const override { return interfaces_; }
    std::string osDescription() const override { return os_; }
    bool hasPermission(const std::string& name) const override;
    void requestPermission(const std::string& name) override { permissionRequests.push_back(name); }
    bool openUrl(const std::string& url) override;
    bool startProcess(const std::string& program, const std::vector<std::string>& args) override;

    void setNow(Clock::time_point t) { now_ = t; }
    void advance(Clock::duration d) { now_ += d; }
    void setUtcOffset(std::chrono::seconds offset) { offset_ = offset; }
    void setDeviceId(std::string id) { id_ = std::move(id); }
    void setReachability(Reachability r) { reachability_ = r; }
    void setInterfaces(std::vector<NetworkInterface> list) { interfaces_ = std::move(list); }
    // "eth0=192.168.1.5,fe80::1": an interface and its unicast addresses in order (a text with
    // ':' is IPv6, else dotted-decimal IPv4); "wlan0/ipv6=fe80::2" one that has no IPv4.
    static std::optional<NetworkInterface> parseInterface(const std::string& text);
    void setOsDescription(std::string text) { os_ = std::move(text); }
    void grantPermission(const std::string& name) { granted_.push_back(name); }
    // When false, openUrl and startProcess fail as a device without a browser would.
    bool launchWorks = true;

    struct Launch {
        std::string program;
        std::vector<std::string> args;
    };
    std::vector<std::string> openedUrls;
    std::vector<Launch> startedProcesses;
    std::vector<std::string> permissionRequests;

    // "none", "local", "carrier"; false for any other word.
    static bool parseReachability(const std::string& word, Reachability& out);

private:
    Clock::time_point now_{};
    std::chrono::seconds offset_{0};
    std::string id_ = "0123456789abcdef0123456789abcdef";
    Reachability reachability_ = Reachability::ViaLocalNetwork;
    std::vector<NetworkInterface> interfaces_{{"lo", true, {{InterfaceAddress::Family::IPv4, "127.0.0.1"}}}};
    std::string os_ = "Linux 6.1.0 x86_64";
    std::vector<std::string> granted_;
};

}  // namespace platform
