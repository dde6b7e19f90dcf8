#pragma once
// The free-coin clock: whole seconds since 1970-01-01 08:00:00 UTC. The count passes the
// 32-bit range in January 2038, while "lastPlayTime" stays a 32-bit store value; so the
// store keeps the count's low 32 bits (the same number as before 2038, after it a value that
// wraps round), and the time since the stored value is taken modulo 2^32. That gives the
// true difference for any two times less than 68 years apart, before and after 2038 alike:
// the prize keeps coming at its interval, and a clock set back still reads as negative.
#include <chrono>
#include <cstdint>

namespace Drovane {

// Seconds from the free-coin epoch to `now`, the fraction cut off (negative before it).
std::int64_t freeCoinSeconds(std::chrono::system_clock::time_point now);

// The count as "lastPlayTime" keeps it.
int storedFreeCoinTime(std::int64_t seconds);

// Seconds from the stored count to `now`; negative when the clock is behind it.
std::int64_t secondsSinceStored(std::int64_t now, int stored);

}  // namespace Drovane
