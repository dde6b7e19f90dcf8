/*
 * Fills the three texts as one chain that start() sets off: GetIP looks for an address, then calls
 * GetNetWoker, which calls GetDeviceSystem. The chain goes on only from a found address, which is
 * why the other two texts depend on it.
 */
#include "account/device_information.h"

#include "platform/core/engine.h"
#include "platform/device/device.h"

void Information::describe(platform::Fields& f) {
    f.field("IP", IP);
    f.field("NetWoker", NetWoker);
    f.field("DeviceSystem", DeviceSystem);
}

void Information::start() { GetIP(); }

std::optional<std::string> Information::GetIP() {
    const auto& device = engine().services().get<platform::Device>();
    for (const platform::NetworkInterface& i : device.interfaces()) {
        // An interface without IPv4 is passed over; one with only IPv6 addresses falls through to
        // the next.
        if (!i.supportsIPv4 || i.unicast.empty()) continue;
        for (const platform::InterfaceAddress& a : i.unicast) {
            if (a.family != platform::InterfaceAddress::Family::IPv4) continue;
            // An unset text field is skipped, yet the chain still runs and the address is
            // returned.
            if (IP) IP->text = a.text;
            GetNetWoker();
            return a.text;
        }
    }
    return std::nullopt;
}

void Information::GetNetWoker() {
    const Drovane::Bilingual* kind = &kNoNetwork;
    switch (engine().services().get<platform::Device>().reachability()) {
        case platform::Reachability::NotReachable: kind = &kNoNetwork; break;
        case platform::Reachability::ViaLocalNetwork: kind = &kLocalNetwork; break;
        case platform::Reachability::ViaWiredNetwork: kind = &kWiredNetwork; break;
        case platform::Reachability::ViaCarrier: kind = &kCarrier; break;
    }
    // Appends, so calling this again adds a second phrase.
    if (NetWoker) NetWoker->text += kind->shown();
    GetDeviceSystem();
}

void Information::GetDeviceSystem() {
    if (DeviceSystem) DeviceSystem->text = engine().services().get<platform::Device>().osDescription();
}
