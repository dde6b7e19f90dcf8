/*
 * Shifts instants between UTC and local time and turns local times and offsets to and from text.
 * The shift is plain addition or subtraction, so the caller must supply the offset in force at
 * that moment. Parsing a date leaves the calendar to readCalendarDate, then checks that the result
 * fits the clock before converting; text that fails gives nullopt.
 */
#include "platform/core/local_time.h"

#include <cstdio>


namespace platform {

using namespace std::chrono;

LocalTime toLocal(system_clock::time_point t, seconds utcOffset) {
    return LocalTime(t.time_since_epoch() + utcOffset);
}

system_clock::time_point fromLocal(LocalTime t, seconds utcOffset) {
    return system_clock::time_point(t.time_since_epoch() - utcOffset);
}

std::string dateTimeText(LocalTime t) {
    // floor rounds towards the past, so an instant before 1970 still falls in its own day, with a
    // time of day that is not negative.
    auto day = floor<days>(t);
    year_month_day ymd(day);
    hh_mm_ss hms(floor<seconds>(t - day));
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02ld:%02ld:%02ld", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<long>(hms.hours().count()), static_cast<long>(hms.minutes().count()),
                  static_cast<long>(hms.seconds().count()));
    return text;
}

namespace {

// Reads 1 to maxDigits decimal digits at pos.
bool number(std::string_view s, std::size_t& pos, int maxDigits, int& out) {
    int digits = 0;
    out = 0;
    while (pos < s.size() && digits < maxDigits && s[pos] >= '0' && s[pos] <= '9') {
        out = out * 10 + (s[pos] - '0');
        ++pos;
        ++digits;
    }
    return digits > 0;
}

}  // namespace

local_seconds localSeconds(const CalendarDateTime& t) {
    const year_month_day ymd{year(t.year), month(static_cast<unsigned>(t.month)), day(static_cast<unsigned>(t.day))};
    return local_days(ymd) + hours(t.hour) + minutes(t.minute) + seconds(t.second);
}

std::optional<LocalTime> parseDateTime(std::string_view s) {
    auto t = readCalendarDate(s);
    if (!t) return std::nullopt;
    const seconds since = localSeconds(*t).time_since_epoch();
    // Compared in whole seconds, before finer ticks could overflow. floor takes the minimum just
    // below the range, hence the added second: with nanosecond ticks, -9223372036.85 becomes
    // -9223372037, and the first second that fits is -9223372036.
    if (since < floor<seconds>(LocalTime::duration::min()) + seconds(1) || since > floor<seconds>(LocalTime::duration::max()))
        return std::nullopt;
    return LocalTime(since);
}

std::optional<seconds> parseUtcOffset(std::string_view s) {
    if (s == "UTC" || s == "Z" || s == "GMT") return seconds(0);
    if (s.starts_with("UTC")) s.remove_prefix(3);
    if (s.size() < 2 || (s[0] != '+' && s[0] != '-')) return std::nullopt;
    const int sign = s[0] == '-' ? -1 : 1;
    std::size_t pos = 1;
    int h = 0, m = 0;
    // Takes two digits when it can: "-0530" gives 5 and 30, so -19800 seconds, while "+530" gives
    // hour 53 and is refused below.
    if (!number(s, pos, 2, h)) return std::nullopt;
    if (pos < s.size() && s[pos] == ':') ++pos;
    if (pos < s.size() && (!number(s, pos, 2, m) || pos != s.size())) return std::nullopt;
    if (pos != s.size() || h > 14 || m > 59) return std::nullopt;
    return seconds(sign * (h * 3600 + m * 60));
}

}  // namespace platform
