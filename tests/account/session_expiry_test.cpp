/*
 * Checks how a kept local time decides, when the start page loads, whether the account is logged
 * out. A start with network overwrites the kept text with the present local time; a start without
 * it counts the days since then and logs out at 181. The tests drive this through startAt, which
 * returns the machine's event count. The log is emptied at each start, while the store and the
 * device's permission requests carry over within a test.
 */
#include <gtest/gtest.h>

#include "account/session_expiry.h"
#include "account_world.h"
#include "store/keys.h"

namespace {

using namespace std::chrono;
using accounttest::AccountWorld;
namespace keys = Drovane::keys;

struct SessionExpiryTest : ::testing::Test, AccountWorld {
    const sys_days lastOnline = sys_days(year(2026) / 3 / 1);
    SessionExpiryTest() { device.setUtcOffset(hours(8)); }
    // One start of the page at the given time and network; the events the machine heard.
    std::size_t startAt(system_clock::time_point when, bool online) {
        // Clock and network must be set before the load, since the page judges them as it starts.
        device.setNow(when);
        device.setReachability(online ? platform::Reachability::ViaLocalNetwork : platform::Reachability::NotReachable);
        log.clear();
        // ASSERT_TRUE would not compile in a function that returns a value, so a failed load is
        // reported and the run goes on.
        EXPECT_TRUE(load("StartPage")) << lastError;
        frames(1);
        return machine().eventCount();
    }
};

TEST_F(SessionExpiryTest, AStartWithNetworkKeepsItsTime) {
    store.writeString(keys::KeydateTimeText, "2001-01-01 00:00:00");
    // 05:00:07 UTC plus the fixture's eight hours gives 13:00:07.
    EXPECT_EQ(startAt(lastOnline + hours(5) + std::chrono::seconds(7), true), 0u);
    EXPECT_EQ(store.readString(keys::KeydateTimeText), "2026-03-01 13:00:07") << "the local time, overwritten";
    EXPECT_EQ(component<DateTimep>("Expiry").dateTimeTextNow, "2026-03-01 13:00:07");
    EXPECT_TRUE(log.lines().empty() || !log.contains("np"));
}

TEST_F(SessionExpiryTest, OfflineStartsCountDaysFromTheLastStartWithNetwork) {
    struct Row {
        const char* name;
        system_clock::duration after;
        const char* logged;
        bool logout;
    };
    // Part days are cut toward zero: 180 days and 23 hours count as 180, and three days and an
    // hour back as -3, not -4.
    const Row rows[] = {
        {"the next day", days(1), "dayCount: 1", false},
        {"180 days and 23 hours", days(180) + hours(23), "dayCount: 180", false},
        {"181 days", days(181), "dayCount: 181", true},
        {"a year", days(365), "dayCount: 365", true},
        {"clock set back", -days(3) - hours(1), "dayCount: -3", false},
    };
    for (const Row& row : rows) {
        // A row that logs out also deletes the kept time, so each row needs a fresh one to count
        // from.
        startAt(lastOnline, true);
        EXPECT_EQ(startAt(lastOnline + row.after, false), row.logout ? 1u : 0u) << row.name;
        EXPECT_TRUE(log.contains(row.logged)) << row.name;
        EXPECT_EQ(machine().state(), row.logout ? "LoggedOut" : "Wait") << row.name;
        EXPECT_EQ(store.contains(keys::KeydateTimeText), !row.logout) << row.name;
    }
    // After the expiry nothing is kept: the next offline start is like the first one.
    startAt(lastOnline, true);
    EXPECT_EQ(startAt(lastOnline + days(181), false), 1u);
    EXPECT_EQ(startAt(lastOnline + days(182), false), 0u);
    EXPECT_TRUE(log.contains("np"));
}

TEST_F(SessionExpiryTest, NothingKeptOrAKeptTimeThatCannotBeRead) {
    EXPECT_EQ(startAt(lastOnline, false), 0u);
    EXPECT_TRUE(log.contains("np"));
    for (auto& line : log.lines()) EXPECT_FALSE(line.starts_with("dayCount")) << line;

    store.writeString(keys::KeydateTimeText, "3/1/2026 1:00:07 PM");
    // Had the text been read, some 300 days would have caused a logout; no event shows it was not
    // counted.
    EXPECT_EQ(startAt(lastOnline + days(300), false), 0u);
    EXPECT_TRUE(log.contains("account: KeydateTimeText \"3/1/2026 1:00:07 PM\" is not a date and time; it is deleted"));
    EXPECT_TRUE(log.contains("np"));
    EXPECT_FALSE(store.contains(keys::KeydateTimeText));

    store.writeString(keys::KeydateTimeText, "2026-03-01 13:00:07");
    component<DateTimep>("Expiry").invoke("deletall");
    EXPECT_FALSE(store.contains(keys::KeydateTimeText));
}

TEST_F(SessionExpiryTest, AsksForTheMicrophoneOnlyWhenNotHeld) {
    startAt(lastOnline, true);
    EXPECT_EQ(device.permissionRequests, std::vector<std::string>{"android.permission.RECORD_AUDIO"});
    device.grantPermission("android.permission.RECORD_AUDIO");
    startAt(lastOnline, true);
    // The list still holds the first start's request, so a size of one means the second start
    // asked for nothing.
    EXPECT_EQ(device.permissionRequests.size(), 1u);
}

TEST_F(SessionExpiryTest, TheSupportLineShowsTheDeviceAndTheAccount) {
    startAt(lastOnline, true);
    EXPECT_EQ(machine().variableText("LogString"), "ID:dev-1234 帳號:王小明");
    EXPECT_TRUE(log.contains("dev-1234"));
}

}  // namespace
