// The ball: its friction, the border nudges, the count of attacks near a goal, the spin
// and the sounds of its contacts.
#include "match/ball_manager.h"
#include "match/match_state.h"
#include "match/player_ai.h"
#include "match_table.h"

namespace matchtest {
namespace {

using Drovane::BallManager;
using Drovane::PlayerAI;

BallManager& manager(Table& t) { return *t.ball().getComponent<BallManager>(); }
platform::RigidBody& body(Table& t) { return *t.ball().getComponent<platform::RigidBody>(); }

// Lets the match run 1.2 s after opening, so each test acts on a table already in play and not on
// its first frames.
void openTable(Table& t) {
    presetTwoPlayers(t.store);
    t.open();
    t.seconds(1.2);
}

// The drag is chosen again from the speed on a frame, so each case sets a velocity, runs one frame
// and reads both back.
TEST(Ball, DragSwitchesAtHalfAUnitPerSecond) {
    Table t;
    openTable(t);
    // The cases lie on both sides of the switch: 0.49 and 0 get the strong drag of 2, which brings
    // a slow ball to rest, while 0.6 and 8 get 0.9.
    const std::pair<float, float> cases[] = {{0.6f, 0.9f}, {0.49f, 2}, {8, 0.9f}, {0, 2}};
    for (auto [speed, drag] : cases) {
        t.putBall({0, 5, -0.5f});
        body(t).setVelocity({speed, 0, 0});
        t.frames(1);
        // The 5% leaves room for what drag takes off in one frame, about 2 / 60 or 3% at the
        // stronger setting. The 1e-6 keeps the tolerance above zero for the resting ball.
        EXPECT_NEAR(manager(t).ballSpeed, speed, speed * 0.05 + 1e-6) << speed;
        EXPECT_EQ(body(t).linearDrag(), drag) << speed;
    }
}

TEST(Ball, IsNudgedBackOntoTheTableButNotOutOfAGoalMouth) {
    struct Case {
        Vec3 at;
        Vec3 pushed;  // sign of the velocity it picks up
    };
    // At x = 16 or -16 the ball is pushed inward at y = 4 and y = -6 but left alone at y = 0 and y
    // = -2, which lie in the goal mouths. The corner (16, 8) gets both pushes at once, and (0, -1)
    // is open table with no push.
    const Case cases[] = {
        {{16, 4, -0.5f}, {-1, 0, 0}},   {{16, 0, -0.5f}, {0, 0, 0}},    {{-16, -6, -0.5f}, {1, 0, 0}},
        {{-16, -2, -0.5f}, {0, 0, 0}},  {{0, -10, -0.5f}, {0, 1, 0}},   {{3, 8, -0.5f}, {0, -1, 0}},
        {{16, 8, -0.5f}, {-1, -1, 0}},  {{0, -1, -0.5f}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ball at " << c.at.x << ", " << c.at.y);
        Table t;
        openTable(t);
        // Without its collision shape nothing but the nudges moves the ball.
        t.ball().getComponent<platform::Collider>()->setEnabled(false);
        t.putBall(c.at);
        t.frames(6);
        const Vec3 v = body(t).velocity();
        // Speeds within 1e-4 of zero count as no push. A real nudge reaches about 1 / 0.5 * 0.1 =
        // 0.2 per axis in the six frames, far above that band.
        auto sign = [](float f) { return f > 1e-4f ? 1.0f : (f < -1e-4f ? -1.0f : 0.0f); };
        EXPECT_EQ(sign(v.x), c.pushed.x);
        EXPECT_EQ(sign(v.y), c.pushed.y);
        // A force of 1 on a ball of mass 0.5 for about 0.1 s: gentle.
        EXPECT_LT(v.length(), 0.5f);
        EXPECT_EQ(t.ball().transform().position().z, -0.5f);
    }
}

// One frame is enough to bring z from -0.7 back to exactly -0.5, with x and y untouched.
TEST(Ball, StaysOnThePlayingPlane) {
    Table t;
    openTable(t);
    t.ball().transform().setPosition({2, 2, -0.7f});
    t.frames(1);
    EXPECT_EQ(t.ball().transform().position(), (Vec3{2, 2, -0.5f}));
}

// Counts whole log lines equal to the text; a line that merely contains it does not count.
int attacks(Table& t, const std::string& line) {
    int n = 0;
    for (auto& l : t.log.lines()) n += l == line;
    return n;
}

TEST(Ball, AnAttackNearTheOtherGoalCountsOncePerFiveSeconds) {
    Table t;
    openTable(t);
    t.putBall({9.1f, -1, -0.5f});  // 7.9 from side two's goal trigger
    t.frames(1);
    EXPECT_EQ(matchState().playerShootToGate, 1);
    EXPECT_EQ(attacks(t, "[LEFT] Shoot to goal happened!"), 1);
    t.seconds(4);
    EXPECT_EQ(matchState().playerShootToGate, 1);
    // With the 4 s before, this makes 5.1 s since the first count. The ball has been left near the
    // goal, so the same stay counts a second time.
    t.seconds(1.1);
    EXPECT_EQ(matchState().playerShootToGate, 2);
    EXPECT_EQ(matchState().opponentShootToGate, 0);
}

TEST(Ball, NearItsOwnGoalTheMovingSideCountsNothing) {
    Table t;
    openTable(t);
    // Which goal counts depends on whose turn it is: the spot that scored an attack for side one
    // now gives neither side anything, and the mirrored spot at x = -9.1 counts for side two.
    t.manager().setNewRound(1);  // side two to move
    t.putBall({9.1f, -1, -0.5f});
    t.frames(2);
    EXPECT_EQ(matchState().playerShootToGate + matchState().opponentShootToGate, 0);
    t.putBall({-9.1f, -1, -0.5f});
    t.frames(2);
    EXPECT_EQ(matchState().opponentShootToGate, 1);
    EXPECT_EQ(attacks(t, "[RIGHT] Shoot to goal happened!"), 1);
}

TEST(Ball, AStrikeSpinsTheBallOnceForTwoAndAHalfSeconds) {
    Table t;
    openTable(t);
    auto& ball = manager(t);
    // The contact is handed straight to the handler with just the striking unit filled in, so the
    // spin is tested without a physical collision.
    platform::Collision byUnit{matchState().playerTeam[1], nullptr, nullptr, {}, {}};
    ball.onCollisionEnter(byUnit);
    ASSERT_TRUE(ball.frFlag);
    const platform::Quat before = t.ball().transform().rotation();
    t.frames(30);
    ball.onCollisionEnter(byUnit);  // a second strike within the spin
    EXPECT_EQ(ball.runningSequences(), 1u);
    EXPECT_NE(t.ball().transform().rotation(), before);
    t.seconds(1.9);
    EXPECT_TRUE(ball.frFlag);
    // The strikes come at 0 s and 0.5 s. The flag is still up at 2.4 s and down at 2.55 s, so the
    // second strike neither restarts the spin, which would last to 3 s, nor adds another sequence.
    t.seconds(0.15);
    EXPECT_FALSE(ball.frFlag);
    EXPECT_EQ(ball.runningSequences(), 0u);
}

TEST(Ball, AGoalStopsTheSpin) {
    Table t;
    openTable(t);
    auto& ball = manager(t);
    ball.onCollisionEnter({matchState().player2Team[1], nullptr, nullptr, {}, {}});
    ASSERT_TRUE(ball.frFlag);
    // Two frames after the goal the spin is far from its 2.5 s, so only the goal can have ended
    // it.
    t.score(Table::kInSideTwoGoal);
    t.frames(2);
    EXPECT_FALSE(ball.frFlag);
}

TEST(Ball, PostsRingAndUnitsThud) {
    Table t;
    openTable(t);
    t.putBall({12, 3, -0.5f});
    body(t).setVelocity({12, 0, 0});
    t.seconds(0.5);
    // At least one ring is asked for, so a rebound that touches the frame again still passes.
    EXPECT_GE(t.plays("sound/post"), 1);
    for (const auto& p : t.audio.plays()) {
        if (p.clip == "sound/post") {
            EXPECT_EQ(p.source, "Ball");
        }
    }

    auto& unit = *matchState().playerTeam[3];
    t.putBall(unit.transform().position() + Vec3{3, 0, 0});
    t.flickToward(unit, t.ball().transform().position(), 1.5f);
    t.seconds(0.5);
    // A strike by a unit must sound exactly once and from the unit, whereas the post's sound comes
    // from the ball.
    ASSERT_EQ(t.plays("sound/hit"), 1);
    for (const auto& p : t.audio.plays()) {
        if (p.clip == "sound/hit") {
            EXPECT_EQ(p.source, unit.name);
        }
    }
}

}  // namespace
}  // namespace matchtest
