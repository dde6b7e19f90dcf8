/*
 * Lets a headless script read and change a fake device. Two inspected values report its local time
 * and network state, and each command sets or advances one property of it. Words that need parsing
 * are parsed before the device is touched, so a bad one ends in a ScriptError with nothing
 * changed. The handlers keep a plain pointer to the device, which therefore has to outlive the
 * runner's commands and the engine's inspector entries.
 */
#include "platform/core/engine.h"
#include "platform/core/local_time.h"
#include "platform/device/fake_device.h"
#include "platform/headless/script.h"

namespace platform::headless {

void addDeviceCommands(ScriptRunner& runner, FakeDevice& device) {
    FakeDevice* d = &device;
    runner.engine().inspector().add("Device.localTime",
                                    [d] { return InspectValue{dateTimeText(toLocal(d->now(), d->utcOffset()))}; });
    runner.engine().inspector().add("Device.reachability", [d] {
        switch (d->reachability()) {
            case Reachability::NotReachable: return InspectValue{std::string("none")};
            case Reachability::ViaCarrier: return InspectValue{std::string("carrier")};
            case Reachability::ViaWiredNetwork: return InspectValue{std::string("wired")};
            // Leaves the switch for the return below it, so that the function ends in a return
            // whatever value it is given.
            case Reachability::ViaLocalNetwork: break;
        }
        return InspectValue{std::string("local")};
    });
    runner.add({"set-clock", "set-clock YYYY-MM-DD HH:MM:SS", 1, ScriptCommand::kRestOfLine,
                [d](ScriptRunner&, const ScriptArgs& a) {
                    auto local = parseDateTime(a.word(0));
                    if (!local) throw ScriptError("'" + a.word(0) + "' is not a date and time (YYYY-MM-DD HH:MM:SS)");
                    // The typed time is taken as local to the offset set at this moment, so a
                    // script that wants another zone runs set-timezone before set-clock.
                    d->setNow(fromLocal(*local, d->utcOffset()));
                }});
    runner.add({"advance-clock", "advance-clock SECONDS", 1, 1, [d](ScriptRunner&, const ScriptArgs& a) {
                    // Fractions count: 0.5 becomes a duration in double and is then cut toward
                    // zero to the clock's own tick.
                    d->advance(std::chrono::duration_cast<Device::Clock::duration>(
                        std::chrono::duration<double>(a.number(0))));
                }});
    runner.add({"set-timezone", "set-timezone UTC|+HH:MM|-HH:MM", 1, 1, [d](ScriptRunner&, const ScriptArgs& a) {
                    auto offset = parseUtcOffset(a.word(0));
                    if (!offset) throw ScriptError("'" + a.word(0) + "' is not a zone offset (UTC, +08:00, -05:30)");
                    d->setUtcOffset(*offset);
                }});
    runner.add({"set-device-id", "set-device-id ID", 1, 1,
                [d](ScriptRunner&, const ScriptArgs& a) { d->setDeviceId(a.word(0)); }});
    runner.add({"set-interfaces", "set-interfaces [NAME[/ipv6]=ADDRESS,... ...]", 0, 64,
                [d](ScriptRunner&, const ScriptArgs& a) {
                    std::vector<NetworkInterface> list;
                    // The list is complete before it is handed over, so one bad word leaves the
                    // device's interfaces as they were. Without arguments an empty list is handed
                    // over.
                    for (std::size_t i = 0; i < a.size(); ++i) {
                        auto parsed = FakeDevice::parseInterface(a.word(i));
                        if (!parsed) throw ScriptError("'" + a.word(i) + "' is not NAME=ADDRESS,... (NAME/ipv6=... for one without IPv4)");
                        list.push_back(std::move(*parsed));
                    }
                    d->setInterfaces(std::move(list));
                }});
    runner.add({"set-reachability", "set-reachability none|local|wired|carrier", 1, 1,
                [d](ScriptRunner&, const ScriptArgs& a) {
                    Reachability r{};
                    if (!FakeDevice::parseReachability(a.word(0), r))
                        throw ScriptError("'" + a.word(0) + "' is not none, local, wired or carrier");
                    d->setReachability(r);
                }});
}

}  // namespace platform::headless
