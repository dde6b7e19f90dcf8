#pragma once
// The device on the Linux desktop. The identifier is a random text made on the first start
// and kept in a file beside the settings, so it identifies this installation and says
// nothing about the machine. Addresses open with xdg-open; programs start without a shell.
#include <filesystem>

#include "platform/device/device.h"

namespace platform {

// The offset of the machine's zone from UTC, now.
std::chrono::seconds systemUtcOffset();

class LinuxDevice final : public Device {
public:
    explicit LinuxDevice(const std::filesystem::path& dataDir);

    Clock::time_point now() const override { return Clock::now(); }
    std::chrono::seconds utcOffset() const override { return systemUtcOffset(); }
    std::string deviceId() const override { return id_; }
    Reachability reachability() const override;
    std::vector<NetworkInterface> interfaces() const override;
    std::string osDescription() const override;
    bool hasPermission(const std::string&) const override { return true; }
    void requestPermission(const std::string&) override {}
    bool openUrl(const std::string& url) override;
    bool startProcess(const std::string& program, const std::vector<std::string>& args) override;

    static constexpr const char* kIdFileName = "device-id";

private:
    std::string id_;
};

// The kind of connection, from the names of the interfaces that are up, not loopback and
// have an address: a mobile modem ("ww...", "rmnet..."), a wireless local network ("wl..."),
// any other a wired one.
Reachability reachabilityOf(const std::vector<std::string>& activeInterfaces);

}  // namespace platform
