/*
 * Checks the reading and printing of local times and zone offsets, the Linux device, and the
 * script commands that steer the fake device. The time tests call plain functions. The Linux
 * device tests work on the running system: each builds its device on a temporary folder, and
 * between them they keep an identifier file, start a program and list the network interfaces. The
 * script tests run text through a runner and then read the fake device back.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "platform/core/engine.h"
#include "platform/core/local_time.h"
#include "platform/core/log.h"
#include "platform/device/fake_device.h"
#include "platform/device/linux_device.h"
#include "platform/headless/script.h"
#include "support/temp_dir.h"

namespace {

using namespace std::chrono;
using platform::LocalTime;
using platform::Reachability;

// Builds the expected reading from calendar parts without the parser, so the table has something
// independent to compare with. No zone enters into it: the result is what a clock on the wall
// shows.
LocalTime local(int y, unsigned m, unsigned d, int hh = 0, int mm = 0, int ss = 0) {
    return LocalTime(local_days(year(y) / month(m) / day(d)).time_since_epoch() + hours(hh) + minutes(mm) + seconds(ss));
}

TEST(LocalTime, ParsesDatesAndRefusesWhatIsNoDate) {
    struct Case {
        const char* text;
        std::optional<LocalTime> wanted;
    };
    // Dashes, slashes and dots all separate a date, but not mixed in one; the year needs four
    // digits, and hour 24 is refused. Signed 64-bit nanoseconds reach about 292 years either side
    // of 1970, so 2262-04-11 and 1677-09-22 are the outermost dates whose midnight fits.
    const Case cases[] = {
        {"2021-02-28", local(2021, 2, 28)},
        {"2021/02/28", local(2021, 2, 28)},
        {"2021.2.8", local(2021, 2, 8)},
        {"2024-02-29", local(2024, 2, 29)},
        {"2026-12-23 21:07:49", local(2026, 12, 23, 21, 7, 49)},
        {"2026-12-23T21:07", local(2026, 12, 23, 21, 7)},
        {" 2026-12-23 ", local(2026, 12, 23)},
        {"2021-02-30", std::nullopt},
        {"2023-02-29", std::nullopt},
        {"2021-13-01", std::nullopt},
        {"2021-00-10", std::nullopt},
        {"2021-02", std::nullopt},
        {"2021-02/28", std::nullopt},
        {"21-02-28", std::nullopt},
        {"2021-02-28 24:00", std::nullopt},
        {"2021-02-28 12:00 noon", std::nullopt},
        {"", std::nullopt},
        {"tomorrow", std::nullopt},
        // real dates the clock's nanoseconds cannot hold: refused, not overflowed
        {"2262-04-11", local(2262, 4, 11)},
        {"2263-01-01", std::nullopt},
        {"1677-09-22", local(1677, 9, 22)},
        {"1600-01-01", std::nullopt},
        {"0001-01-01", std::nullopt},
        {"9999-12-31 23:59:59", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::parseDateTime(c.text), c.wanted) << c.text;
}

TEST(LocalTime, TextRoundTripsAndZonesShiftTheClockReading) {
    const auto instant = sys_days(year(2026) / 12 / 23) + hours(13) + minutes(7) + seconds(49);
    const LocalTime taipei = platform::toLocal(instant, hours(8));
    EXPECT_EQ(platform::dateTimeText(taipei), "2026-12-23 21:07:49");
    // The text stops at whole seconds, so the round trip is exact only because the instant has no
    // fraction.
    EXPECT_EQ(platform::fromLocal(*platform::parseDateTime(platform::dateTimeText(taipei)), hours(8)), instant);
    // 13:07:49 less five and a half hours is 07:37:49 on the same day.
    EXPECT_EQ(platform::dateTimeText(platform::toLocal(instant, -hours(5) - minutes(30))), "2026-12-23 07:37:49");
}

TEST(LocalTime, ZoneOffsets) {
    EXPECT_EQ(platform::parseUtcOffset("UTC"), seconds(0));
    EXPECT_EQ(platform::parseUtcOffset("+08:00"), hours(8));
    EXPECT_EQ(platform::parseUtcOffset("+8"), hours(8));
    // The sign covers the minutes as well: -0530 is 330 minutes behind UTC, not 270.
    EXPECT_EQ(platform::parseUtcOffset("-0530"), -(hours(5) + minutes(30)));
    EXPECT_EQ(platform::parseUtcOffset("UTC+01:00"), hours(1));
    // An offset needs its sign, hours and minutes within range, and nothing after them; a city's
    // name is no offset.
    for (const char* bad : {"", "8", "+", "+25:00", "+08:75", "+08:00x", "Taipei"})
        EXPECT_FALSE(platform::parseUtcOffset(bad)) << bad;
}

TEST(LinuxDevice, KeepsOneRandomIdentifierPerInstallation) {
    testsupport::TempDir a, b;
    const std::string first = platform::LinuxDevice(a.path()).deviceId();
    EXPECT_EQ(first.size(), 32u);
    // Each call builds a new device, so an equal identifier must have come from the folder and not
    // from memory.
    EXPECT_EQ(platform::LinuxDevice(a.path()).deviceId(), first);
    EXPECT_NE(platform::LinuxDevice(b.path()).deviceId(), first);
    std::ifstream machineId("/etc/machine-id");
    std::string machine;
    // Where the system has no readable machine id, this comparison is skipped.
    if (machineId >> machine) {
        EXPECT_NE(first, machine);
    }

    // A damaged identifier file is replaced, not handed to the service.
    std::ofstream(a.path() / platform::LinuxDevice::kIdFileName) << "not an id\n";
    const std::string renewed = platform::LinuxDevice(a.path()).deviceId();
    EXPECT_EQ(renewed.size(), 32u);
    EXPECT_NE(renewed, first);
}

TEST(LinuxDevice, StartsProgramsWithoutAShell) {
    testsupport::TempDir dir;
    platform::LinuxDevice device(dir.path());
    // A shell would split this name at the space and the semicolon and try to run x; the file can
    // appear under its full name only if none of that happens.
    const auto marker = dir.path() / "a;b $(x)";
    ASSERT_TRUE(device.startProcess("/usr/bin/touch", {marker.string()}));
    // The started program runs on its own, so its file is waited for: up to 200 pauses of 10 ms,
    // about 2 s in all.
    for (int i = 0; i < 200 && !std::filesystem::exists(marker); ++i) std::this_thread::sleep_for(milliseconds(10));
    EXPECT_TRUE(std::filesystem::exists(marker)) << "the argument reached the program as one word";
    // What cannot start says why in the log.
    platform::LogCapture log;
    const std::string missing = (dir.path() / "no-such-program").string();
    EXPECT_FALSE(device.startProcess(missing, {}));
    EXPECT_FALSE(device.startProcess("", {}));
    EXPECT_FALSE(device.openUrl("--help"));
    // The whole log is compared, so each refusal must write exactly one line, in the order of the
    // calls.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"device: cannot start " + missing + ": No such file or directory",
                                                     "device: cannot start : no program named",
                                                     "device: cannot open --help: not a web address"}));
}

TEST(LinuxDevice, DescribesTheSystemAndItsInterfaces) {
    testsupport::TempDir dir;
    platform::LinuxDevice device(dir.path());
    EXPECT_TRUE(device.osDescription().starts_with("Linux ")) << device.osDescription();
    bool loopback = false;
    for (auto& i : device.interfaces())
        for (auto& a : i.unicast) loopback = loopback || a.text == "127.0.0.1";
    // The loopback address may be on any interface in the list, so the loop gathers over all of
    // them before this check.
    EXPECT_TRUE(loopback);
    EXPECT_TRUE(device.hasPermission("android.permission.RECORD_AUDIO"));
}

TEST(LinuxDevice, ReachabilityFromTheActiveInterfaces) {
    EXPECT_EQ(platform::reachabilityOf({}), Reachability::NotReachable);
    EXPECT_EQ(platform::reachabilityOf({"wlan0"}), Reachability::ViaLocalNetwork);
    EXPECT_EQ(platform::reachabilityOf({"wwan0"}), Reachability::ViaCarrier);
    // With two interfaces up, the better kind decides: wired before wireless, and wireless before
    // carrier.
    EXPECT_EQ(platform::reachabilityOf({"rmnet_data0", "eth0"}), Reachability::ViaWiredNetwork);
    EXPECT_EQ(platform::reachabilityOf({"wlp2s0", "enp3s0"}), Reachability::ViaWiredNetwork);
    EXPECT_EQ(platform::reachabilityOf({"rmnet_data0", "wlp2s0"}), Reachability::ViaLocalNetwork);
}

// Members are destroyed in reverse order, so the runner goes before the engine and the device it
// was set up with.
struct DeviceScriptTest : ::testing::Test {
    platform::Engine engine{std::filesystem::path(TABLEFOOTBALL_SOURCE_DIR) / "scenes"};
    platform::FakeDevice device;
    platform::headless::ScriptRunner runner{engine};
    std::ostringstream err;
    DeviceScriptTest() { platform::headless::addDeviceCommands(runner, device); }
    // Gives back the runner's exit code: 0 for a script that ran through, 2 in these tests for an
    // argument a command refuses. Device state carries over from one run to the next within a
    // test.
    int run(const std::string& text) { return runner.runText(text, "t.script", err); }
};

TEST_F(DeviceScriptTest, SetsTheClockZoneAndNetwork) {
    ASSERT_EQ(run("set-timezone +08:00\n"
                  "set-clock 2026-12-23 21:07:49\n"
                  "advance-clock 11\n"
                  "set-reachability carrier\n"),
              0)
        << err.str();
    EXPECT_EQ(device.utcOffset(), hours(8));
    // The clock was set as a reading in the zone chosen just before: 21:07:49 plus 11 s is
    // 21:08:00, which at +08:00 is 13:08 UTC.
    EXPECT_EQ(device.now(), sys_days(year(2026) / 12 / 23) + hours(13) + minutes(8));
    EXPECT_EQ(device.reachability(), Reachability::ViaCarrier);
    ASSERT_EQ(run("set-reachability none\n"), 0);
    EXPECT_EQ(device.reachability(), Reachability::NotReachable);
    EXPECT_EQ(run("set-clock 2021-02-30 10:00:00\n"), 2);
    EXPECT_EQ(run("set-timezone Taipei\n"), 2);
    EXPECT_EQ(run("set-reachability wifi\n"), 2);
}

}  // namespace
