// Before every test the game's class-wide fields go back to their start values, so that the
// tests pass in any order in one process.
#include <gtest/gtest.h>

#include "platform/core/class_state.h"

namespace {

class ClassStateReset : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { platform::resetClassWideState(); }
};

const bool kInstalled = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new ClassStateReset);
    return true;
}();

}  // namespace
