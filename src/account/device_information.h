#pragma once
// `Information`: fills the information page with the device's first IPv4 address, its kind
// of network connection (appended to the caption the scene wrote, in the display language) and
// its operating system.
// Without any IPv4 address the three texts stay as the scene made them.
#include <optional>
#include <string>

#include "platform/core/component.h"
#include "platform/ui/ui.h"
#include "store/language_switch.h"

class Information final : public platform::Component {
public:
    platform::UIText* IP = nullptr;
    platform::UIText* NetWoker = nullptr;
    platform::UIText* DeviceSystem = nullptr;

    static constexpr Drovane::Bilingual kNoNetwork{"無連接網路", "No network connection"};
    static constexpr Drovane::Bilingual kLocalNetwork{"WiFi連接中", "Connected by Wi-Fi"};
    static constexpr Drovane::Bilingual kWiredNetwork{"有線網路連接中", "Connected by cable"};
    static constexpr Drovane::Bilingual kCarrier{"移動網路連接中", "Connected by mobile data"};

    void describe(platform::Fields& f) override;
    void start() override;

    std::optional<std::string> GetIP();
    void GetNetWoker();
    void GetDeviceSystem();
};
