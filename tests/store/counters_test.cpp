/*
 * Checks that adding to a counter stops at the limits of int instead of wrapping round, first for
 * the bare addition and then for a counter kept in a settings store.
 */
#include "store/counters.h"

#include <gtest/gtest.h>

#include <limits>

#include "store/settings_store.h"
#include "support/temp_dir.h"

namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

TEST(CountersTest, SaturatingAddStaysInsideTheRange) {
    struct Case {
        int value;
        std::int64_t delta;
        int expected;
    };
    // The delta has 64 bits, so its own extremes must clamp too, and kMax plus -kMax must come to
    // exactly 0.
    for (const Case& c : {Case{0, 100, 100}, Case{kMax - 1, 1, kMax}, Case{kMax, 1, kMax}, Case{kMax - 50, 100, kMax},
                          Case{kMin, -1, kMin}, Case{5, -10, -5}, Case{0, std::numeric_limits<std::int64_t>::max(), kMax},
                          Case{0, std::numeric_limits<std::int64_t>::min(), kMin}, Case{kMax, -kMax, 0}})
        EXPECT_EQ(Drovane::saturatingAdd(c.value, c.delta), c.expected) << c.value << " + " << c.delta;
}

TEST(CountersTest, AddToCounterWritesTheClampedValue) {
    testsupport::TempDir dir;
    Drovane::SettingsStore store(dir.path());
    EXPECT_EQ(Drovane::addToCounter(store, "PlayerMoney", 250), 250);  // absent reads as 0
    // Ten below the limit plus 100 would overflow, so the returned and the stored value must both
    // be the limit.
    store.writeInt("PlayerMoney", kMax - 10);
    EXPECT_EQ(Drovane::addToCounter(store, "PlayerMoney", 100), kMax);
    EXPECT_EQ(store.readInt("PlayerMoney"), kMax);
}

}  // namespace
