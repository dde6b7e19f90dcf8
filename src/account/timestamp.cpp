/*
 * Turns a local date-time into 32-bit seconds and seconds back into a local date-time. The two
 * directions use different starting points: GetTimeStamp subtracts a fixed clock reading, while
 * both GetDateTime forms shift the UTC epoch by the device's present offset. stamp joins the
 * device's clock to GetTimeStamp and leaves the result in mtimestamp.
 */
#include "account/timestamp.h"

#include <charconv>
#include <cstdio>
#include <limits>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/device/device.h"

namespace {

using namespace std::chrono;

// A clock reading, not an instant: 1970-01-01 08:00:00 gives 0 whatever the device's zone, and
// 08:01:00 that day gives 60.
constexpr platform::LocalTime kStampEpoch{local_days(year(1970) / 1 / 1).time_since_epoch() + hours(8)};

// "yyyy-MM-dd hh:mm:ss": the hour on the 12-hour clock, with no morning or afternoon mark.
std::string twelveHourText(platform::LocalTime t) {
    auto day = floor<days>(t);
    year_month_day ymd(day);
    hh_mm_ss hms(floor<seconds>(t - day));
    // Midnight and noon both leave 0, which is printed as 12: 00:30 becomes 12:30 and 13:05
    // becomes 01:05.
    long hour = hms.hours().count() % 12;
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02ld:%02ld:%02ld", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), hour == 0 ? 12 : hour,
                  static_cast<long>(hms.minutes().count()), static_cast<long>(hms.seconds().count()));
    return text;
}

}  // namespace

void timestamp::describe(platform::Fields& f) { f.field("mtimestamp", mtimestamp); }

void timestamp::ops(platform::Ops& o) { o.op("stamp", [this] { stamp(); }); }

std::int32_t timestamp::GetTimeStamp(platform::LocalTime t) {
    const auto span = t - kStampEpoch;
    // floor goes down for negative spans too, so rest stays from 0 up to just under a second and
    // one rounding rule serves both sides of the epoch. 2.5 gives 2, 3.5 gives 4, and -1.5 floors
    // to -2 and stays there.
    auto whole = floor<seconds>(span);
    const auto rest = span - whole;
    if (rest > milliseconds(500) || (rest == milliseconds(500) && whole.count() % 2 != 0)) whole += seconds(1);
    constexpr auto lo = std::numeric_limits<std::int32_t>::min(), hi = std::numeric_limits<std::int32_t>::max();
    // Tested after rounding and before the cast, since rounding up can itself carry the count past
    // the highest value.
    if (whole.count() < lo || whole.count() > hi) {
        platform::warn("timestamp: " + platform::dateTimeText(t) + " lies outside the 32-bit seconds; " +
                      (whole.count() < lo ? "the lowest" : "the highest") + " is given");
        return whole.count() < lo ? lo : hi;
    }
    return static_cast<std::int32_t>(whole.count());
}

platform::LocalTime timestamp::GetDateTime(std::int32_t s) const {
    const auto& device = engine().services().get<platform::Device>();
    return platform::toLocal(system_clock::time_point{}, device.utcOffset()) + seconds(s);
}

platform::LocalTime timestamp::GetDateTime(const std::string& text) const {
    const auto& device = engine().services().get<platform::Device>();
    const platform::LocalTime epoch = platform::toLocal(system_clock::time_point{}, device.utcOffset());
    // The clock counts nanoseconds in 64 bits: about 292 years either side of 1970.
    constexpr long long kMaxSeconds = std::numeric_limits<long long>::max() / 1'000'000'000 - 24 * 3600;
    long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number has to fill the whole text, so "12a" and "12 " are refused. The day held back in
    // kMaxSeconds leaves room for the zone offset already in epoch.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value > kMaxSeconds ||
        value < -kMaxSeconds) {
        platform::warn("timestamp: \"" + text + "\" is not a whole number of seconds the clock can hold; the epoch is given");
        return epoch;
    }
    return epoch + seconds(value);
}

void timestamp::stamp() {
    const auto& device = engine().services().get<platform::Device>();
    const platform::LocalTime now = platform::toLocal(device.now(), device.utcOffset());
    mtimestamp = GetTimeStamp(now);
    platform::log("获取当前时间的时间戳 = " + twelveHourText(now) + " -> " + std::to_string(mtimestamp));
}
