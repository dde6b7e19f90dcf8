/*
 * Converts system time to the free-coin count, narrows it for the store and measures elapsed time
 * with wrapping 32-bit arithmetic.
 */
#include "frontend/free_coin_clock.h"

namespace Drovane {

namespace {
// 1970-01-01 08:00:00 UTC.
constexpr std::int64_t kEpochOffset = 8 * 3600;
}  // namespace

std::int64_t freeCoinSeconds(std::chrono::system_clock::time_point now) {
    const auto since = std::chrono::floor<std::chrono::seconds>(now.time_since_epoch());
    return since.count() - kEpochOffset;
}

int storedFreeCoinTime(std::int64_t seconds) {
    return static_cast<int>(static_cast<std::int32_t>(static_cast<std::uint32_t>(seconds)));
}

std::int64_t secondsSinceStored(std::int64_t now, int stored) {
    // Unsigned subtraction wraps without overflow: now 2147483648 against stored 2147483647 gives
    // 1.
    const std::uint32_t difference = static_cast<std::uint32_t>(now) - static_cast<std::uint32_t>(stored);
    return static_cast<std::int32_t>(difference);
}

}  // namespace Drovane
