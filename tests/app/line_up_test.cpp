// The line-up on the real table: names, flags and the kick-off slides into formation.
#include "match/match_state.h"
#include "match/player_ai.h"
#include "match/player_controller.h"
#include "match_table.h"
#include "platform/ui/render.h"
#include "teams/formation_manager.h"

namespace matchtest {
namespace {

using Drovane::PlayerAI;

// The flag a unit wears is known by the name of its renderer's main texture, such as "unit/8" for
// flag 8. The unit must have a renderer.
std::string flagOf(platform::GameObject& unit) {
    return unit.getComponentInChildren<platform::Renderer>()->material.mainTexture.name;
}

// x and y allow for the end of a slide, while z is held much tighter: a unit must stay on the
// plane z = -0.5.
void expectAt(platform::GameObject& unit, float x, float y) {
    Vec3 p = unit.transform().position();
    EXPECT_NEAR(p.x, x, 1e-3) << unit.name;
    EXPECT_NEAR(p.y, y, 1e-3) << unit.name;
    EXPECT_NEAR(p.z, -0.5f, 1e-6) << unit.name;
}

TEST(LineUp, TwoPlayerSidesAreNamedDressedAndSlideIntoTheirFormations) {
    Table t;
    presetTwoPlayers(t.store);
    // The sides get different formations and flags, so settings read for the wrong side cannot
    // pass.
    t.store.writeInt(keys::PlayerFormation, 1);
    t.store.writeInt(keys::PlayerFlag, 8);
    t.store.writeInt(keys::Player2Formation, 3);
    t.store.writeInt(keys::Player2Flag, 12);
    t.open();
    t.seconds(1.1);

    // Asserted, not expected, because the loop below indexes both lists from 0 to 4.
    ASSERT_EQ(matchState().playerTeam.size(), 5u);
    ASSERT_EQ(matchState().player2Team.size(), 5u);
    // Side two's places for formation 3, written out as table coordinates on the positive x side;
    // side one's are asked of the FormationManager.
    const float sideTwoX[] = {14, 11, 11, 11, 11};
    const float sideTwoY[] = {-0.75f, 4.75f, 1.25f, -2.75f, -6.25f};
    for (int i = 0; i < 5; ++i) {
        auto& one = *matchState().playerTeam[static_cast<std::size_t>(i)];
        auto& two = *matchState().player2Team[static_cast<std::size_t>(i)];
        EXPECT_EQ(one.name, "PlayerUnit-" + std::to_string(i + 1));
        EXPECT_EQ(two.name, "Player2Unit-" + std::to_string(i + 1));
        // Names and unitIndex count from 1, the team lists and formation slots from 0: the unit at
        // i = 0 is PlayerUnit-1.
        EXPECT_EQ(one.getComponent<Drovane::playerController>()->unitIndex, i + 1);
        EXPECT_EQ(two.getComponent<Drovane::playerController>()->unitIndex, i + 1);
        EXPECT_EQ(flagOf(one), "unit/8");
        EXPECT_EQ(flagOf(two), "unit/12");
        Vec3 slot = Drovane::FormationManager::getPositionInFormation(1, i);
        expectAt(one, slot.x, slot.y);
        expectAt(two, sideTwoX[i], sideTwoY[i]);
    }
    EXPECT_TRUE(t.scene().findAllWithTag("Opponent").empty());
}

TEST(LineUp, SideTwoWearsTeamOneWhenNoFlagWasStored) {
    Table t;
    presetTwoPlayers(t.store);
    // The key is taken out altogether, so this covers a missing flag, not one stored as 0.
    t.store.remove(keys::Player2Flag);
    t.open();
    t.frames(1);
    EXPECT_EQ(matchState().player2Flag, 1);
    EXPECT_EQ(flagOf(*matchState().player2Team.front()), "unit/1");
}

TEST(LineUp, AgainstTheComputerSideTwoIsSwitchedOff) {
    Table t;
    presetTwoPlayers(t.store);
    // Overrides the two-player mode just preset; the same scene must then come up with five
    // opponents and nobody on side two.
    t.store.writeInt(keys::GameMode, 0);
    t.open();
    t.frames(1);
    EXPECT_TRUE(t.scene().findAllWithTag("Player_2").empty());
    EXPECT_TRUE(matchState().player2Team.empty());
    EXPECT_EQ(t.scene().findAllWithTag("Opponent").size(), 5u);
    EXPECT_EQ(t.scene().find("P2-newFormationButton"), nullptr);
}

TEST(LineUp, SlideEasesAndStandsStillWhileTimeIsFrozen) {
    Table t;
    presetTwoPlayers(t.store);
    t.store.writeInt(keys::PlayerFormation, 4);
    t.open();
    t.frames(1);  // the line-up is made before the first frame's updates
    auto& last = *matchState().playerTeam[4];
    const Vec3 from{-4.5f, -2.75f, -0.5f};  // where the scene stands it
    const Vec3 to = Drovane::FormationManager::getPositionInFormation(4, 4);
    t.frames(29);  // half of the 1 s slide
    Vec3 mid = last.transform().position();
    // With the first frame, 30 frames have run, which is 0.5 s. The easing is even about its
    // middle, so half the time is half the way; the 0.05 allows for a frame more or less.
    EXPECT_NEAR(mid.x, (from.x + to.x) / 2, 0.05);
    EXPECT_NEAR(mid.y, (from.y + to.y) / 2, 0.05);

    t.engine.time().timeScale = 0;
    // Twice the length of the slide, so one that ignored the time scale would have arrived by now.
    t.seconds(2);
    EXPECT_NEAR(last.transform().position().x, mid.x, 1e-5);
    t.engine.time().timeScale = 1;
    // 0.5 s before the freeze and 0.6 s after it make 1.1 s, just over the full slide.
    t.seconds(0.6);
    expectAt(last, to.x, to.y);
}

TEST(LineUp, PenaltyTablePutsTheFirstUnitOnItsSpot) {
    Table t;
    presetTwoPlayers(t.store);
    // The scene is still the normal table; the stored flag alone makes the first unit go to (0,
    // -1) instead of its formation slot.
    t.store.writeInt(keys::GameMode, 0);
    t.store.writeInt(keys::IsPenalty, 1);
    t.open();
    t.putBall({0, 6, -0.5f});  // the normal table keeps its ball on the kick spot
    t.seconds(1.1);
    EXPECT_TRUE(t.log.contains("PlayerUnit-1 position is fixed."));
    expectAt(*matchState().playerTeam.front(), 0, -1);
}

}  // namespace
}  // namespace matchtest
