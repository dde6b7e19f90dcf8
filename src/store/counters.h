#pragma once
// Stored counters (coins, wins) are 32-bit values on the device. Every change to one goes
// through here, so a balance never wraps past the top of the range or below the bottom.
#include <cstdint>
#include <string_view>

namespace Drovane {

class SettingsStore;

// value + delta, held inside the 32-bit range.
int saturatingAdd(int value, std::int64_t delta);

// Adds delta to the integer stored at key (absent: 0) and returns what was written.
int addToCounter(SettingsStore& store, std::string_view key, std::int64_t delta);

}  // namespace Drovane
