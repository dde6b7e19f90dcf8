/*
 * Changes a stored integer by reading it, adding with saturation and writing the result back.
 */
#include "store/counters.h"

#include <algorithm>
#include <limits>

#include "store/settings_store.h"

namespace Drovane {

int saturatingAdd(int value, std::int64_t delta) {
    constexpr std::int64_t lo = std::numeric_limits<int>::min();
    constexpr std::int64_t hi = std::numeric_limits<int>::max();
    // Clamp delta first so the sum itself cannot overflow 64 bits.
    const std::int64_t d = std::clamp(delta, lo - hi, hi - lo);
    return static_cast<int>(std::clamp(static_cast<std::int64_t>(value) + d, lo, hi));
}

int addToCounter(SettingsStore& store, std::string_view key, std::int64_t delta) {
    const int next = saturatingAdd(store.readInt(key), delta);
    store.writeInt(key, next);
    return next;
}

}  // namespace Drovane
