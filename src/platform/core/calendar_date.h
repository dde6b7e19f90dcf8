#pragma once
// The one rule for a typed date, shared by the game's pages and the account service: year,
// month and day in that order, the year from 1 to 9999 in four digits, separated by '-', '/'
// or '.' ("2001-02-03", "2001/2/3") or written together ("20010203"), optionally followed by
// a time of day "HH:mm" or "HH:mm:ss" after a space or a 'T'. Spaces around it are ignored.
#include <optional>
#include <string_view>

namespace platform {

struct CalendarDateTime {
    int year = 1, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    bool operator==(const CalendarDateTime&) const = default;
};

// Nothing for text that is not a real date (30 February, month 13, year 0, trailing words).
std::optional<CalendarDateTime> readCalendarDate(std::string_view text);

}  // namespace platform
