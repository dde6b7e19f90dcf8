#pragma once
// Local date-times of the device clock: a UTC instant shifted by the zone's offset, and the
// one text form the game writes and reads them in ("2026-12-23 21:07:49").
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/calendar_date.h"

namespace platform {

using LocalTime = std::chrono::local_time<std::chrono::system_clock::duration>;

LocalTime toLocal(std::chrono::system_clock::time_point t, std::chrono::seconds utcOffset);
std::chrono::system_clock::time_point fromLocal(LocalTime t, std::chrono::seconds utcOffset);

// "yyyy-MM-dd HH:mm:ss", the hour on the 24-hour clock; fractions of a second are dropped.
std::string dateTimeText(LocalTime t);

// A date, optionally followed by a time of day, as readCalendarDate reads it
// (platform/core/calendar_date.h); nothing for text that is not a real date, nor for a real
// date the clock's nanoseconds cannot hold (before 1677 or after 2262).
std::optional<LocalTime> parseDateTime(std::string_view text);

// Any real date of years 1 to 9999, to the second.
std::chrono::local_seconds localSeconds(const CalendarDateTime& date);

// "UTC", "Z", "+08:00", "-0530", "+8": the offset of a zone from UTC.
std::optional<std::chrono::seconds> parseUtcOffset(std::string_view text);

}  // namespace platform
