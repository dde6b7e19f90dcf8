// The keepers of the penalty table: the computer's sweep, the human's drag across the goal
// mouth, and when neither may move.
#include <cmath>

#include "match/goal_keeper_controller.h"
#include "match/match_state.h"
#include "penalty_table.h"

namespace matchtest {
namespace {

using Drovane::GoalKeeperController;

// Watches where the two keepers stand on the penalty table, frame by frame or at the end of a
// movement. The computer's keeper is followed through its opening wait, its sweeps and a goal; the
// human's is dragged with a queued pointer during the computer's turn. The drag tests therefore
// play the human's kick first and wait for the turn to change. Pointer positions are given as
// table points and turned into screen points before they are queued.
TEST(PenaltyKeeper, NoKeeperMovesInTheFirstThreeSeconds) {
    PenaltyTable t;
    t.openPenalty();
    const Vec3 start = t.computer().transform().position();
    while (t.now() < 2.95) {
        t.frames(1);
        ASSERT_TRUE(near(t.computer().transform().position(), start)) << t.now();
    }
    t.seconds(0.3);
    EXPECT_GT(std::fabs(t.computer().transform().position().y - start.y), 0.01f);
}

TEST(PenaltyKeeper, ComputerSweepsToTheOtherSideOfTheCentreEachTime) {
    // Several seeds, so that the bounds are tried on different runs of the table.
    for (std::uint32_t seed : {1u, 5u, 99u}) {
        PenaltyTable t(seed);
        t.openPenalty();
        auto& keeper = *t.computer().getComponent<GoalKeeperController>();
        ASSERT_TRUE(t.runUntil([&] { return keeper.canMove; }, 3.2));
        float previous = t.computer().transform().position().y;
        ASSERT_FLOAT_EQ(previous, -1);
        for (int sweep = 0; sweep < 4; ++sweep) {
            // canMove falls when a sweep begins and rises when it ends. Waiting for both in this
            // order makes the position read below the end point of a whole sweep.
            ASSERT_TRUE(t.runUntil([&] { return !keeper.canMove; }, 0.2));
            ASSERT_TRUE(t.runUntil([&] { return keeper.canMove; }, 1.0));
            const Vec3 p = t.computer().transform().position();
            EXPECT_FLOAT_EQ(p.x, 13);
            // The side depends on where the last sweep ended: from -1 the next end lies in 0 to 4,
            // and from 2.5 it lies in -4 to 0. The centre itself belongs to both ranges.
            if (previous < 0) {
                EXPECT_GE(p.y, 0) << "seed " << seed << " sweep " << sweep;
                EXPECT_LE(p.y, 4);
            } else {
                EXPECT_GE(p.y, -4) << "seed " << seed << " sweep " << sweep;
                EXPECT_LE(p.y, 0);
            }
            previous = p.y;
        }
    }
}

TEST(PenaltyKeeper, NoKeeperMovesDuringAGoal) {
    PenaltyTable t;
    t.openPenalty();
    t.waitForHumanTurn();
    t.seconds(2);  // the computer's keeper is sweeping
    t.flickToward(t.human(), {-10, -1, -0.5f}, 1);
    // The ball is put into the goal directly, so the test does not depend on where the flick would
    // have sent it.
    t.putBall(PenaltyTable::kInSideTwoGoal);
    ASSERT_TRUE(t.runUntil([] { return matchState().goalHappened; }, 1));
    const Vec3 held = t.computer().transform().position();
    // Until the line-up for the next kick, which follows the goal banner 1.75 s into the goal.
    for (int f = 0; f < 100; ++f) {
        // At 1/60 s a frame, a hundred frames are about 1.67 s, which ends just before those 1.75
        // s.
        t.frames(1);
        ASSERT_TRUE(near(t.computer().transform().position(), held)) << f;
    }
}

TEST(PenaltyKeeper, HumanKeeperFollowsTheFingerWithinTheGoalAndSnapsBack) {
    PenaltyTable t;
    t.openPenalty();
    t.humanKick(false);
    // The computer's turn: the human keeps goal.
    ASSERT_TRUE(t.runUntil([] { return matchState().opponentsTurn; }, 2));
    t.seconds(1.0);
    auto& keeper = *t.human().getComponent<GoalKeeperController>();
    ASSERT_TRUE(keeper.isGoalkeeper);
    ASSERT_TRUE(near(t.human().transform().position(), matchState().penaltyKickGKPosition));
    EXPECT_TRUE(t.path("PenaltyHelperArrow").activeSelf());

    auto& in = t.engine.input();
    in.queuePointer(t.screenOf(t.human().transform().position()), true);
    t.frames(1);
    EXPECT_TRUE(t.log.contains("objectHit: PlayerUnit-1"));
    struct Case {
        float fingerY, keeperY;
    };
    // Two fingers inside the keeper's range and two beyond it: 9 is held at 6 and -10.5 at -7. The
    // finger's x of 11 is ignored, and the keeper stays on x 13.
    for (Case c : {Case{1.5f, 1.5f}, Case{9, 6}, Case{-2.5f, -2.5f}, Case{-10.5f, -7}}) {
        in.queuePointerMove(t.screenOf({11, c.fingerY, -0.5f}));
        t.frames(1);
        const Vec3 p = t.human().transform().position();
        EXPECT_NEAR(p.x, 13, 1e-5) << c.fingerY;
        EXPECT_NEAR(p.y, c.keeperY, 1e-3) << c.fingerY;
        EXPECT_NEAR(p.z, -0.5f, 1e-5);
    }
    EXPECT_TRUE(keeper.showOnceFlag);
    // The log carries the finger's own position, -10.5, and not the -7 the keeper was held at.
    EXPECT_TRUE(t.log.contains("Drag Player pos: (11.0, -10.5, -0.5)"));
    // Released at y 4, within the range, so the return below comes from the release and not from
    // the limits.
    in.queuePointer(t.screenOf({11, 4, -0.5f}), false);
    t.frames(1);
    EXPECT_EQ(t.human().transform().position(),
              matchState().penaltyKickGKPosition);  // put there, not simulated
    // The arrow is checked one frame after the keeper's return.
    t.frames(1);
    EXPECT_FALSE(t.path("PenaltyHelperArrow").activeSelf());
}

TEST(PenaltyKeeper, PressElsewhereDoesNotGrabTheKeeper) {
    PenaltyTable t;
    t.openPenalty();
    t.humanKick(false);
    ASSERT_TRUE(t.runUntil([] { return matchState().opponentsTurn; }, 2));
    t.seconds(1.0);
    auto& in = t.engine.input();
    // The press misses the keeper, so the pointer movement that follows must not move it, even
    // though it runs along the goal line at x 13.
    in.queuePointer(t.screenOf({13, 5, -0.5f}), true);
    t.frames(1);
    in.queuePointerMove(t.screenOf({13, 3, -0.5f}));
    t.frames(3);
    EXPECT_TRUE(near(t.human().transform().position(), matchState().penaltyKickGKPosition));
    in.queuePointer(t.screenOf({13, 3, -0.5f}), false);
    t.frames(1);
}

}  // namespace
}  // namespace matchtest
