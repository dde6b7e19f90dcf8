// Kick-off, turn timers and the passing of the turn on the real table.
#include "match/match_state.h"
#include "match/player_ai.h"
#include "match/player_controller.h"
#include "match/side_hooks.h"
#include "match_table.h"

namespace matchtest {
namespace {

using Drovane::PlayerAI;
using Drovane::playerController;

void expectSideOneToMove() {
    EXPECT_EQ(matchState().round % 2, 1);
    EXPECT_TRUE(matchState().playersTurn);
    EXPECT_FALSE(matchState().opponentsTurn);
}
// Tests for round 2 exactly, not just an even round, so it fits only the first hand-over of a
// match.
void expectSideTwoToMove() {
    EXPECT_EQ(matchState().round, 2);
    EXPECT_FALSE(matchState().playersTurn);
    EXPECT_TRUE(matchState().opponentsTurn);
}
void expectBarsFull(Table& t) {
    auto& m = t.manager();
    EXPECT_FLOAT_EQ(m.p1TimeBarCurrentScale, m.p1TimeBarInitScale);
    EXPECT_FLOAT_EQ(m.p2TimeBarCurrentScale, m.p2TimeBarInitScale);
    EXPECT_EQ(m.p1TimeBar->transform().localScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(m.p2TimeBar->transform().localScale(), (Vec3{1, 1, 1}));
}

// A soft flick of side one's keeper along its goal line, far from the ball.
void nudgeKeeper(Table& t, const Drovane::Team& team) {
    t.flickToward(*team.front(), team.front()->transform().position() + Vec3{0, 5, 0}, 1);
}

TEST(TurnCycle, KickOffOpensSideOneBeforeTheWhistle) {
    Table t;
    presetTwoPlayers(t.store);
    t.open();
    t.frames(1);
    expectSideOneToMove();
    EXPECT_TRUE(matchState().canShoot);
    EXPECT_EQ(t.plays("sound/whistle-start"), 0);
    // Together with the frame above this ends just past 1.5 s, so the whistle due at that time has
    // been played once.
    t.seconds(1.5);
    ASSERT_EQ(t.plays("sound/whistle-start"), 1);
    EXPECT_NEAR(t.audio.plays().back().time, 1.5, 0.02);
    EXPECT_TRUE(t.log.contains("P1 shoot time: 20 // P2 shoot time: 21"));
}

TEST(TurnCycle, AnUnusedTurnPassesAfterTheTeamsTurnTime) {
    Table t;
    presetTwoPlayers(t.store);  // team 0 has time 5: 20 s; team 1 has time 6: 21 s
    t.open();
    t.seconds(10);
    // 10 of side one's 20 seconds are gone, which leaves half the bar, while side two's bar must
    // not move during the other side's turn.
    EXPECT_NEAR(t.manager().p1TimeBar->transform().localScale().x, 0.5, 0.01);
    EXPECT_EQ(t.manager().p2TimeBar->transform().localScale().x, 1);
    // secondsUntil counts from now, so the 10 s already spent are added to get the length of the
    // whole turn.
    EXPECT_NEAR(10 + t.secondsUntil([] { return matchState().opponentsTurn; }, 12), 20, 0.05);
    expectSideTwoToMove();
    expectBarsFull(t);
    EXPECT_TRUE(matchState().canShoot);  // both humans flick through the same control
    EXPECT_NEAR(t.secondsUntil([] { return matchState().playersTurn; }, 25), 21, 0.05);
    expectSideOneToMove();
    expectBarsFull(t);
}

TEST(TurnCycle, AFlickHandsTheTurnOnThreeAndAHalfSecondsLater) {
    Table t;
    presetTwoPlayers(t.store);
    t.open();
    t.seconds(1.2);
    // The keeper is flicked along its own line so that the ball stays still and no goal can
    // disturb the timing.
    nudgeKeeper(t, matchState().playerTeam);
    ASSERT_TRUE(matchState().shootHappened);
    EXPECT_FALSE(matchState().canShoot);
    const float frozen = t.manager().p1TimeBarCurrentScale;
    // Stops 0.1 s short of the hand-over, to show that the turn has not passed early.
    t.seconds(3.4);
    EXPECT_FLOAT_EQ(t.manager().p1TimeBarCurrentScale, frozen);  // the timers wait for the flick
    EXPECT_TRUE(matchState().playersTurn);
    EXPECT_NEAR(3.4 + t.secondsUntil([] { return matchState().opponentsTurn; }, 5), 3.5, 0.05);
    EXPECT_FLOAT_EQ(t.manager().p1TimeBarCurrentScale, t.manager().p1TimeBarInitScale);
    expectSideTwoToMove();
    EXPECT_FALSE(matchState().shootHappened);
    EXPECT_TRUE(matchState().canShoot);
    expectBarsFull(t);
}

TEST(TurnCycle, TimersStandStillWhileTheGameIsPausedAndDuringAGoal) {
    Table t;
    presetTwoPlayers(t.store);
    t.open();
    t.seconds(2);
    const float before = t.manager().p1TimeBarCurrentScale;
    t.engine.time().timeScale = 0;
    // 30 s is longer than side one's whole turn, so a timer that ignored the time scale would have
    // passed the turn by now.
    t.seconds(30);
    EXPECT_FLOAT_EQ(t.manager().p1TimeBarCurrentScale, before);
    expectSideOneToMove();
    t.engine.time().timeScale = 1;

    t.score(Table::kInSideTwoGoal);
    // Read after the goal has been scored, so the 4 s that follow fall within the stop the goal
    // brings.
    const float atGoal = t.manager().p2TimeBarCurrentScale;
    t.seconds(4);
    EXPECT_FLOAT_EQ(t.manager().p2TimeBarCurrentScale, atGoal);
}

TEST(TurnCycle, AgainstTheComputerOnlySideOnesTurnsArmTheFlickControl) {
    Table t;
    presetTwoPlayers(t.store);
    t.store.writeInt(keys::GameMode, 0);
    t.open();
    t.frames(1);
    EXPECT_TRUE(matchState().canShoot);
    EXPECT_FALSE(matchState().opponentCanShoot);
    // Forces side two's turn. Here canShoot must go off, unlike in a two-player match, where it
    // stays on for the second human.
    t.manager().setNewRound(1);
    expectSideTwoToMove();
    EXPECT_FALSE(matchState().canShoot);
}

TEST(TurnCycle, CrazyTableArmsBothSidesAndWaitsOneSecondAfterAFlick) {
    Table t;
    presetTwoPlayers(t.store);
    t.store.writeInt(keys::IsCrazyMode, 1);
    t.open();
    t.frames(1);
    EXPECT_TRUE(t.log.contains("This is a CrazyMode game!"));
    EXPECT_EQ(matchState().timeStepToAdvanceRound, 1);
    // Both sides hold the turn at once, so the usual rule that one flag excludes the other does
    // not apply on this table.
    EXPECT_TRUE(matchState().playersTurn && matchState().opponentsTurn &&
                matchState().canShoot && matchState().opponentCanShoot);
    t.seconds(1.2);
    nudgeKeeper(t, matchState().playerTeam);
    EXPECT_FALSE(matchState().canShoot);
    // The wait is the time step plus half a second: 1 + 0.5 = 1.5 s here, and 3 + 0.5 = 3.5 s in a
    // normal match. The round still advances, although both sides stay armed.
    EXPECT_NEAR(t.secondsUntil([] { return matchState().canShoot; }, 3), 1.5, 0.05);
    EXPECT_EQ(matchState().round, 2);
    EXPECT_TRUE(matchState().playersTurn && matchState().opponentsTurn &&
                matchState().canShoot && matchState().opponentCanShoot);
}

TEST(TurnCycle, ANormalMatchAfterACrazyOneWaitsTheNormalTime) {
    Table t;
    presetTwoPlayers(t.store);
    // Set before the table opens, so the value 3 below can only come from open() resetting it.
    matchState().timeStepToAdvanceRound = 1;  // as the crazy table left it
    t.open();
    EXPECT_EQ(matchState().timeStepToAdvanceRound, 3);
}

TEST(TurnCycle, PenaltySpotsFollowTheRound) {
    Table t;
    presetTwoPlayers(t.store);
    t.open();
    // The round is set by hand and the spots are computed directly, without playing a penalty. An
    // even round sends side one's unit to x 13 and the computer's to 0; the odd round below brings
    // side one's back to 0.
    matchState().round = 2;
    GGM::setDestinationForPenaltyMode();
    EXPECT_EQ(matchState().playerDestination, (Vec3{13, -1, -0.5f}));
    EXPECT_EQ(matchState().AIDestination, (Vec3{0, -1, -0.5f}));
    EXPECT_TRUE(t.log.contains("playerDestination: (13.0, -1.0, -0.5) - & AIDestination: (0.0, -1.0, -0.5)"));
    matchState().round = 3;
    GGM::setDestinationForPenaltyMode();
    EXPECT_EQ(matchState().playerDestination, (Vec3{0, -1, -0.5f}));
}

}  // namespace
}  // namespace matchtest
