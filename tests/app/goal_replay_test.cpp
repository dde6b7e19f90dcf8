// The goal replay from the pause page and the result page.
#include <gtest/gtest.h>

#include "match/goal_replay.h"
#include "match/match_state.h"
#include "match/pause_manager.h"
#include "match_table.h"

namespace {

using matchtest::Table;
using platform::Vec3;

Drovane::GoalReplay& goalReplay(Table& t) {
    return *t.object("PauseManager").getComponent<Drovane::GoalReplay>();
}

// Side one scores by a real flick into the ball, then the goal sequence runs its course.
void scoreAGoal(Table& t) {
    matchtest::presetTwoPlayers(t.store);
    t.open();
    t.seconds(1.5);
    t.putBall({14, 0.5f, -0.5f});
    t.ball().getComponent<platform::RigidBody>()->setVelocity({15, 0, 0});
    ASSERT_GE(t.secondsUntil([] { return Drovane::matchState().goalHappened; }, 3), 0);
    t.seconds(6);
}

TEST(GoalReplayTest, ThePauseButtonAppearsWithTheFirstGoal) {
    Table t;
    matchtest::presetTwoPlayers(t.store);
    t.open();
    t.seconds(1);
    t.tapKey("P");
    EXPECT_FALSE(t.path("PausePlane/GoalReplayBtn").activeSelf());
    t.tapKey("P");
    t.putBall({14, 0.5f, -0.5f});
    t.ball().getComponent<platform::RigidBody>()->setVelocity({15, 0, 0});
    t.seconds(6);
    t.tapKey("P");
    EXPECT_TRUE(t.path("PausePlane/GoalReplayBtn").activeSelf());
}

// From the pause page: the page steps aside, the ball runs into the goal again, slowly, and
// then everything is where it was, paused, with the page back.
TEST(GoalReplayTest, FromThePausePageTheBallRunsIntoTheGoalAgainAndAllIsPutBack) {
    Table t;
    scoreAGoal(t);
    t.tapKey("P");
    const Vec3 ballBefore = t.ball().transform().position();
    const Vec3 unitBefore = t.object("PlayerUnit-3").transform().position();
    t.touch("PausePlane/GoalReplayBtn");
    EXPECT_TRUE(goalReplay(t).isPlaying());
    EXPECT_FALSE(t.path("PausePlane").activeSelf());
    EXPECT_EQ(t.engine.time().timeScale, 0);

    float furthest = -100;
    t.secondsUntil([&] {
        furthest = std::max(furthest, t.ball().transform().position().x);
        return !goalReplay(t).isPlaying();
    }, 20);
    EXPECT_GT(furthest, 15.0f);  // it reached the goal mouth again
    EXPECT_FALSE(goalReplay(t).isPlaying());
    EXPECT_TRUE(t.path("PausePlane").activeSelf());
    EXPECT_EQ(t.engine.time().timeScale, 0);
    EXPECT_EQ(t.ball().transform().position(), ballBefore);
    EXPECT_EQ(t.object("PlayerUnit-3").transform().position(), unitBefore);

    t.tapKey("P");  // the pause page still answers as before
    EXPECT_FALSE(t.path("PausePlane").activeSelf());
    EXPECT_EQ(t.engine.time().timeScale, 1);
}

// Escape ends the replay early; the key that ended it does not also resume the match.
TEST(GoalReplayTest, EscapeEndsItEarlyAndTheMatchStaysPaused) {
    Table t;
    scoreAGoal(t);
    t.tapKey("P");
    t.touch("PausePlane/GoalReplayBtn");
    t.seconds(1);
    ASSERT_TRUE(goalReplay(t).isPlaying());
    t.tapKey("Escape");
    EXPECT_FALSE(goalReplay(t).isPlaying());
    EXPECT_TRUE(t.path("PausePlane").activeSelf());
    EXPECT_EQ(t.engine.time().timeScale, 0);
}

TEST(GoalReplayTest, FromTheResultPageItReturnsToTheResultPage) {
    Table t;
    scoreAGoal(t);
    ASSERT_GE(t.secondsUntil([] { return Drovane::matchState().gameIsFinished; }, 200), 0);
    t.seconds(1);
    ASSERT_TRUE(t.path("GameStatusPlane/GoalReplayBtn").activeInHierarchy());
    t.touch("GameStatusPlane/GoalReplayBtn");
    EXPECT_TRUE(goalReplay(t).isPlaying());
    EXPECT_FALSE(t.path("GameStatusPlane").activeSelf());
    t.secondsUntil([&] { return !goalReplay(t).isPlaying(); }, 20);
    EXPECT_TRUE(t.path("GameStatusPlane").activeSelf());
    EXPECT_EQ(t.engine.time().timeScale, 1);
    EXPECT_TRUE(Drovane::matchState().gameIsFinished);
}

}  // namespace
