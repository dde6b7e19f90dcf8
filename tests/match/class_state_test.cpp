/*
 * Checks that one reset call returns the program's shared state to its starting values, whether it
 * was changed directly or by name through an Inspector. Both tests work on the same global
 * objects, so each notes starting values first, then changes the state, calls
 * resetClassWideState() and compares.
 */
#include <gtest/gtest.h>

#include <map>

#include "match/match_state.h"
#include "platform/audio/audio.h"
#include "platform/core/class_state.h"
#include "platform/core/inspect.h"
#include "store/language_switch.h"

namespace {

using Drovane::matchState;

TEST(ClassStateTest, ResetBringsBackWhatAFreshRunStartsWith) {
    // Starting values are read, not written out, so a changed default does not break the test; the
    // state must still be fresh here.
    const std::string name = matchState().player1Name;
    const float shootTime = matchState().baseShootTime;
    const bool chinese = Drovane::languageState().isChinese;
    const int penaltyRound = matchState().penaltyRound;

    matchState().player1Name = "somebody else";
    matchState().baseShootTime = shootTime + 4;
    matchState().playerGoals = 7;
    Drovane::languageState().isChinese = !chinese;
    matchState().penaltyRound = 9;
    matchState().p1ResultArray = {1, 0, 1};
    matchState().playerTeam.resize(3);
    platform::audioState().volume = 0.25f;

    platform::resetClassWideState();

    EXPECT_EQ(matchState().player1Name, name);
    EXPECT_EQ(matchState().baseShootTime, shootTime);
    EXPECT_EQ(matchState().playerGoals, 0);
    EXPECT_EQ(Drovane::languageState().isChinese, chinese);
    EXPECT_EQ(matchState().penaltyRound, penaltyRound);
    EXPECT_TRUE(matchState().p1ResultArray.empty());
    EXPECT_TRUE(matchState().playerTeam.empty());
    EXPECT_EQ(platform::audioState().volume, 1.0f);
}

// Another value of the same kind, one every field takes ("1 1" is a name and a row of kicks).
platform::InspectValue changed(const platform::InspectValue& v) {
    // The alternative held by the variant is kept, so true gives false, 7 gives 10 and 1.5 gives
    // 2.0; anything else becomes text.
    if (auto* b = std::get_if<bool>(&v)) return !*b;
    if (auto* n = std::get_if<long long>(&v)) return *n + 3;
    if (auto* d = std::get_if<double>(&v)) return *d + 0.5;
    return std::string("1 1");
}

// The inspected names are the match state itself: a value written by name is the state's,
// and the one reset brings every one of them back.
TEST(ClassStateTest, InspectedFieldsAreTheMatchStateAndComeBackWithTheReset) {
    platform::Inspector in;
    Drovane::inspectMatchState(in);
    std::map<std::string, platform::InspectValue> start;
    for (const std::string& name : in.names()) start[name] = *in.read(name);

    ASSERT_TRUE(in.write("GlobalGameManager.round", platform::InspectValue{7LL}));
    EXPECT_EQ(matchState().round, 7);
    ASSERT_TRUE(in.write("PenaltyController.p2ResultArray", platform::InspectValue{std::string("1 0")}));
    EXPECT_EQ(matchState().p2ResultArray, (std::vector<int>{1, 0}));
    // A refused value is reported by the return: here 1 and 0 are taken and 2 is not.
    EXPECT_FALSE(in.write("PenaltyController.p2ResultArray", platform::InspectValue{std::string("2")}));
    EXPECT_FALSE(in.write("GlobalGameManager.penaltyKickGKPosition", platform::InspectValue{std::string("0 0 0")}));

    // Each value written must differ from its start, otherwise the comparison after the reset
    // would pass without a reset.
    for (const std::string& name : in.writableNames()) {
        const platform::InspectValue value = changed(start[name]);
        ASSERT_TRUE(in.write(name, value)) << name;
        EXPECT_EQ(*in.read(name), value) << name;
    }
    matchState().playerDestination = {1, 2, 3};

    platform::resetClassWideState();

    // Goes over names() again, not writableNames(), so values that cannot be written by name are
    // compared as well.
    for (const std::string& name : in.names()) EXPECT_EQ(*in.read(name), start[name]) << name;
}

}  // namespace
