/*
 * Checks that TABLEFOOTBALL_CHECK passes a true condition and, without NDEBUG, ends the process
 * naming a false one.
 */
#include <gtest/gtest.h>

#include "platform/core/check.h"

namespace {

TEST(CheckDeathTest, ABrokenInvariantStopsTheProgramNamingTheCondition) {
#ifdef NDEBUG
    GTEST_SKIP() << "the optimised build checks nothing";
#else
    TABLEFOOTBALL_CHECK(2 + 2 == 4);
    EXPECT_DEATH(TABLEFOOTBALL_CHECK(2 + 2 == 5), "invariant broken: 2 \\+ 2 == 5");
#endif
}

}  // namespace
