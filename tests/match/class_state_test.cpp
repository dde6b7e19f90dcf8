#include <gtest/gtest.h>

#include "match/global_game_manager.h"
#include "match/penalty_controller.h"
#include "match/player_ai.h"
#include "platform/audio/audio.h"
#include "platform/core/class_state.h"
#include "store/language_switch.h"

namespace {

using Drovane::GlobalGameManager;

TEST(ClassStateTest, ResetBringsBackWhatAFreshRunStartsWith) {
    const std::string name = Drovane::matchState().player1Name;
    const float shootTime = Drovane::matchState().baseShootTime;
    const bool chinese = Drovane::LanguageSwitch::isChinese;
    const int penaltyRound = Drovane::PenaltyController::penaltyRound;

    Drovane::matchState().player1Name = "somebody else";
    Drovane::matchState().baseShootTime = shootTime + 4;
    Drovane::matchState().playerGoals = 7;
    Drovane::LanguageSwitch::isChinese = !chinese;
    Drovane::PenaltyController::penaltyRound = 9;
    Drovane::PenaltyController::p1ResultArray = {1, 0, 1};
    Drovane::PlayerAI::playerTeam.resize(3);
    platform::AudioListener::volume = 0.25f;

    platform::resetClassWideState();

    EXPECT_EQ(Drovane::matchState().player1Name, name);
    EXPECT_EQ(Drovane::matchState().baseShootTime, shootTime);
    EXPECT_EQ(Drovane::matchState().playerGoals, 0);
    EXPECT_EQ(Drovane::LanguageSwitch::isChinese, chinese);
    EXPECT_EQ(Drovane::PenaltyController::penaltyRound, penaltyRound);
    EXPECT_TRUE(Drovane::PenaltyController::p1ResultArray.empty());
    EXPECT_TRUE(Drovane::PlayerAI::playerTeam.empty());
    EXPECT_EQ(platform::AudioListener::volume, 1.0f);
}

}  // namespace
