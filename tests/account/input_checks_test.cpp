/*
 * Checks the input helpers of the account pages: the birth date check, the conversions between
 * local times and seconds, and the MD5 digest. Most calls go to components on the Checks object of
 * the loaded account page, and their results are read from fields, from the flow machine's events
 * or from the log. The date check is also held against the service's own function, linked into
 * this test. The time tests set the device's clock and UTC offset themselves, so the machine's
 * time zone plays no part.
 */
#include <gtest/gtest.h>

#include "account/date_check.h"
#include "account/md5.h"
#include "account/timestamp.h"
#include "account_service.h"
#include "account_world.h"

namespace {

using namespace std::chrono;
using accounttest::AccountWorld;
using platform::LocalTime;

// Builds a local time without any time zone. The parts are simply added up, so at(1970, 1, 1, 8,
// 0, 0) lies eight hours after the start of the local count.
LocalTime at(int y, unsigned m, unsigned d, int hh, int mm, int ss, milliseconds ms = {}) {
    return LocalTime(local_days(year(y) / month(m) / day(d)).time_since_epoch() + hours(hh) + minutes(mm) + std::chrono::seconds(ss) + ms);
}

struct InputChecksTest : ::testing::Test, AccountWorld {
    InputChecksTest() {
        // An EXPECT, because the ASSERT macros return from the function and cannot be used in a
        // constructor.
        EXPECT_TRUE(load("AccountPage")) << lastError;
        frames(1);
    }
};

// The account service refuses a registration whose birth date the page let through, so both
// judge every text alike.
TEST_F(InputChecksTest, JudgeTellsRealDatesAsTheServiceDoes) {
    // Years run from 1 to 9999, and a date without separators needs all eight digits: 20010203
    // passes, 2001023 does not. A time may follow, but it must be a real one with nothing after
    // it.
    const std::pair<const char*, const char*> rows[] = {
        {"0000/01/01", "wrong"},   {"0001/01/01", "correct"}, {"9999/12/31", "correct"},
        {"10000/01/01", "wrong"},  {"20010203", "correct"},   {"2001023", "wrong"},
        {"2021-02-28", "correct"}, {"2021-02-30", "wrong"},   {"", "wrong"},
        {"2020-02-29", "correct"}, {"2021-02-29", "wrong"},   {"2021/12/31 23:59", "correct"},
        {"2021-13-01", "wrong"},   {"28/02/2021", "wrong"},   {"2021-02-28 25:00", "wrong"},
        {"yesterday", "wrong"},    {"2021-2-8", "correct"},   {"2021-02-28 12:00:00 extra", "wrong"},
    };
    auto& check = component<yyyymmdd>("Checks");
    for (auto [text, event] : rows) {
        // The count is compared as well as the name, since a repeated verdict would leave
        // lastEvent looking right even if Judge had sent nothing.
        const std::size_t before = machine().eventCount();
        check.strDate = text;
        check.invoke("Judge");
        EXPECT_EQ(machine().eventCount(), before + 1) << text;
        EXPECT_EQ(machine().lastEvent(), event) << text;
        EXPECT_EQ(accountservice::isBirthDate(text), std::string_view(event) == "correct") << text;
    }
    check.strDate = "2021-02-28";
    check.Judge();
    EXPECT_EQ(check.date(), at(2021, 2, 28, 0, 0, 0));
}

TEST_F(InputChecksTest, TimeStampsCountFromEightInTheMorningAndRoundHalvesToEven) {
    struct Row {
        LocalTime t;
        std::int32_t seconds;
    };
    // Second 0 is 08:00 local time. A half goes to the even neighbour: 1.5 and 2.5 both give 2,
    // 0.5 and -0.5 give 0, and -1.5 gives -2, while 0.501 is past the half and gives 1.
    const Row rows[] = {
        {at(1970, 1, 1, 8, 0, 1), 1},
        {at(1970, 1, 1, 8, 0, 0, milliseconds(500)), 0},
        {at(1970, 1, 1, 8, 0, 1, milliseconds(500)), 2},
        {at(1970, 1, 1, 8, 0, 2, milliseconds(500)), 2},
        {at(1970, 1, 1, 7, 59, 59, milliseconds(500)), 0},
        {at(1970, 1, 1, 7, 59, 58, milliseconds(500)), -2},
        {at(1970, 1, 1, 8, 0, 0, milliseconds(501)), 1},
        {at(2038, 1, 19, 11, 14, 7), 2147483647},
    };
    for (const Row& row : rows) EXPECT_EQ(timestamp::GetTimeStamp(row.t), row.seconds) << platform::dateTimeText(row.t);
    EXPECT_TRUE(log.lines().empty());

    // 2147483647.5 rounds to the even 2147483648, one more than 32 bits hold, so the result is
    // held at the highest value and the log says so.
    EXPECT_EQ(timestamp::GetTimeStamp(at(2038, 1, 19, 11, 14, 7, milliseconds(500))), 2147483647);
    EXPECT_TRUE(log.contains("timestamp: 2038-01-19 11:14:07 lies outside the 32-bit seconds; the highest is given"));
    // The lowest value belongs to 04:45:52, so this time is one second too early.
    EXPECT_EQ(timestamp::GetTimeStamp(at(1901, 12, 14, 4, 45, 51)), -2147483647 - 1);
    EXPECT_TRUE(log.contains("timestamp: 1901-12-14 04:45:51 lies outside the 32-bit seconds; the lowest is given"));
}

TEST_F(InputChecksTest, DateTimesFromSecondsOnTheDevicesClock) {
    auto& ts = component<timestamp>("Checks");
    device.setUtcOffset(hours(8));
    EXPECT_EQ(ts.GetDateTime(0), at(1970, 1, 1, 8, 0, 0));
    // GetTimeStamp takes off a fixed eight hours, while GetDateTime adds the device's offset; they
    // cancel out only at UTC+8.
    EXPECT_EQ(ts.GetDateTime(timestamp::GetTimeStamp(at(2026, 12, 23, 21, 7, 49))), at(2026, 12, 23, 21, 7, 49))
        << "at UTC+8 the two undo each other";
    device.setUtcOffset(std::chrono::seconds(0));
    EXPECT_EQ(ts.GetDateTime(0), at(1970, 1, 1, 0, 0, 0));
    EXPECT_EQ(ts.GetDateTime("86400"), ts.GetDateTime(86400));
    EXPECT_EQ(ts.GetDateTime("86400"), at(1970, 1, 2, 0, 0, 0));
    EXPECT_EQ(ts.GetDateTime(-2147483647 - 1), at(1901, 12, 13, 20, 45, 52));
    EXPECT_EQ(ts.GetDateTime("4102444800"), at(2100, 1, 1, 0, 0, 0)) << "the text form is 64-bit";
    // Spaces, fractions, trailing letters and numbers beyond 64 bits are refused, and so is the
    // lowest 64-bit number. Each gives second 0 and exactly one log line.
    for (const char* bad : {"", "12a", "1.5", " 5", "99999999999999999999", "-9223372036854775808"}) {
        log.clear();
        EXPECT_EQ(ts.GetDateTime(std::string(bad)), at(1970, 1, 1, 0, 0, 0)) << bad;
        EXPECT_EQ(log.lines().size(), 1u) << bad;
    }
}

TEST_F(InputChecksTest, StampLogsTheTwelveHourClockAndTheSeconds) {
    device.setUtcOffset(hours(8));
    device.setNow(sys_days(year(2026) / 12 / 23) + hours(5) + minutes(5) + std::chrono::seconds(9));  // 13:05:09 in Taipei
    auto& ts = component<timestamp>("Checks");
    ts.invoke("stamp");
    // Counted from the UTC clock. It equals the stamp made from local time only because the device
    // is at UTC+8 here.
    const auto unix = duration_cast<std::chrono::seconds>(device.now().time_since_epoch()).count();
    EXPECT_EQ(ts.mtimestamp, unix);
    EXPECT_TRUE(log.contains("获取当前时间的时间戳 = 2026-12-23 01:05:09 -> " + std::to_string(unix)));
    // Midnight's hour reads 12 on this clock, and the date is already the next day's, as 16:30 UTC
    // plus eight hours passes midnight.
    device.setNow(sys_days(year(2026) / 12 / 22) + hours(16) + minutes(30));  // 00:30 in Taipei
    ts.stamp();
    EXPECT_TRUE(log.contains("获取当前时间的时间戳 = 2026-12-23 12:30:00 -> " + std::to_string(ts.mtimestamp)));
}

TEST_F(InputChecksTest, Md5MatchesTheRfc1321TestSuite) {
    const std::pair<std::string, const char*> suite[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    auto& digest = component<md5>("Checks");
    Md5Hasher hasher;
    for (auto& [text, expected] : suite) {
        digest.inputURL = text;
        digest.invoke("Begin");
        EXPECT_EQ(digest.hashURL, expected) << text;
        EXPECT_EQ(md5::GetMD5Hash(hasher, text), expected) << "a hasher serves again";
    }
    // Text is digested as its UTF-8 bytes.
    EXPECT_EQ(md5::GetMD5Hash(hasher, "密碼"), md5::GetMD5Hash(hasher, "\xE5\xAF\x86\xE7\xA2\xBC"));
    // The letter case of the hex digits does not matter, but the length does: 31 matching digits
    // or an empty text are refused.
    EXPECT_TRUE(md5::VerifyMD5Hash(hasher, "abc", "900150983CD24FB0D6963F7D28E17F72"));
    EXPECT_TRUE(md5::VerifyMD5Hash(hasher, "abc", "900150983cd24fb0d6963f7d28e17f72"));
    EXPECT_FALSE(md5::VerifyMD5Hash(hasher, "abd", "900150983cd24fb0d6963f7d28e17f72"));
    EXPECT_FALSE(md5::VerifyMD5Hash(hasher, "abc", "900150983cd24fb0d6963f7d28e17f7"));
    EXPECT_FALSE(md5::VerifyMD5Hash(hasher, "abc", ""));
}

}  // namespace
