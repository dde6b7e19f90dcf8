/*
 * Parses a date with an optional time and refuses text that does not give a real calendar date and
 * clock time. A cursor moves through the text, each number is read within a digit limit, and
 * leftover characters make the whole read fail.
 */
#include "platform/core/calendar_date.h"

namespace platform {

namespace {

// Reads minDigits to maxDigits decimal digits at pos.
bool number(std::string_view s, std::size_t& pos, int minDigits, int maxDigits, int& out) {
    int digits = 0;
    out = 0;
    while (pos < s.size() && digits < maxDigits && s[pos] >= '0' && s[pos] <= '9') {
        out = out * 10 + (s[pos] - '0');
        ++pos;
        ++digits;
    }
    // The cursor stays advanced on failure, so the caller gives up rather than trying another
    // form.
    return digits >= minDigits;
}

bool realDate(int year, int month, int day) {
    static constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    // By this rule 2024 and 2000 are leap years and 1900 is not.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= lengths[month - 1] + (month == 2 && leap ? 1 : 0);
}

bool isSeparator(char c) { return c == '-' || c == '/' || c == '.'; }

}  // namespace

std::optional<CalendarDateTime> readCalendarDate(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    CalendarDateTime t;
    std::size_t pos = 0;
    if (!number(s, pos, 4, 4, t.year)) return std::nullopt;
    if (pos < s.size() && isSeparator(s[pos])) {
        const char sep = s[pos++];
        // Both separators must be the same: 2024-2-9 reads, 2024-2/9 does not.
        if (!number(s, pos, 1, 2, t.month) || pos >= s.size() || s[pos++] != sep || !number(s, pos, 1, 2, t.day))
            return std::nullopt;
    } else if (!number(s, pos, 2, 2, t.month) || !number(s, pos, 2, 2, t.day)) {
        // Without separators month and day need two digits each: 20240209 reads, 2024209 fails on
        // its one-digit day.
        return std::nullopt;
    }
    if (!realDate(t.year, t.month, t.day)) return std::nullopt;
    // A date alone skips this block and keeps the initial time values.
    if (pos < s.size()) {
        if (s[pos] != ' ' && s[pos] != 'T') return std::nullopt;
        while (pos < s.size() && (s[pos] == ' ' || s[pos] == 'T')) ++pos;
        if (!number(s, pos, 1, 2, t.hour) || pos >= s.size() || s[pos++] != ':' || !number(s, pos, 1, 2, t.minute))
            return std::nullopt;
        if (pos < s.size() && s[pos] == ':') {
            ++pos;
            if (!number(s, pos, 1, 2, t.second)) return std::nullopt;
        }
        // Seconds are optional but nothing may follow the time, and 24:00 is refused.
        if (pos != s.size() || t.hour > 23 || t.minute > 59 || t.second > 59) return std::nullopt;
    }
    return t;
}

}  // namespace platform
