#pragma once
// `Information`: fills the information page with the device's first IPv4 address, its kind
// of network connection (appended to the caption the scene wrote) and its operating system.
// Without any IPv4 address the three texts stay as the scene made them.
#include <optional>
#include <string>

#include "platform/component.h"
#include "platform/ui.h"

class Information final : public platform::Component {
public:
    platform::UIText* IP = nullptr;
    platform::UIText* NetWoker = nullptr;
    platform::UIText* DeviceSystem = nullptr;

    static constexpr const char* kNoNetwork = "無連接網路";
    static constexpr const char* kLocalNetwork = "WiFi連接中";
    static constexpr const char* kCarrier = "移動網路連接中";

    void describe(platform::Fields& f) override;
    void start() override;

    std::optional<std::string> GetIP();
    void GetNetWoker();
    void GetDeviceSystem();
};
