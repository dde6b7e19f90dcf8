// How the table plays: the distances flicks carry units and the ball, how soon the ball
// rests, and how discs rebound. These hold the physics figures of the scene in place.
#include "match/match_state.h"
#include "match/player_ai.h"
#include "match_table.h"

namespace matchtest {
namespace {

using Drovane::PlayerAI;

// Side two's units out of the way in the top right corner.
void clearSideTwo(Table& t) {
    float x = 10;
    for (auto* u : matchState().player2Team) {
        u->transform().setPosition({x, 7, -0.5f});
        x += 1.7f;
    }
    t.frames(1);
}

platform::RigidBody& bodyOf(platform::GameObject& o) { return *o.getComponent<platform::RigidBody>(); }

// Seconds from now until the body has been moving and is at rest again; -1 if it is not.
double untilRest(Table& t, platform::GameObject& o, double maxSeconds) {
    bool moved = false;
    return t.secondsUntil(
        [&] {
            const float v = bodyOf(o).velocity().length();
            moved = moved || v > 0.5f;
            return moved && v < 0.05f;
        },
        maxSeconds);
}

void openTable(Table& t) {
    presetTwoPlayers(t.store);  // side one plays team 0: power 7
    t.open();
    t.seconds(1.2);
    clearSideTwo(t);
}

TEST(Feel, AFullPowerFlickSendsAFreeUnitMostOfTheWayAcross) {
    Table t;
    openTable(t);
    auto& unit = *matchState().playerTeam[1];
    unit.transform().setPosition({-12, 4, -0.5f});
    t.frames(1);
    t.flickToward(unit, {0, 4, -0.5f}, 3);
    const double rest = untilRest(t, unit, 10);
    const float travelled = unit.transform().position().x + 12;
    EXPECT_GT(travelled, 17);
    EXPECT_LT(travelled, 26);
    EXPECT_GT(rest, 0);
    EXPECT_LT(rest, 7);
}

struct Strike {
    float travelled;  // by the ball, along x
    double rest;      // seconds until the ball stood still
    float fastest;    // ball speed just after the strike
};

Strike strikeBall(float drag) {
    Table t;
    openTable(t);
    auto& unit = *matchState().playerTeam[3];
    unit.transform().setPosition({-10, -0.81f, -0.5f});
    t.putBall({-7.5f, -0.81f, -0.5f});
    t.frames(1);
    t.flickToward(unit, t.ball().transform().position(), drag);
    Strike s{0, 0, 0};
    for (int i = 0; i < 20; ++i) {
        t.frames(1);
        s.fastest = std::max(s.fastest, bodyOf(t.ball()).velocity().length());
    }
    s.rest = untilRest(t, t.ball(), 10);
    s.travelled = t.ball().transform().position().x + 7.5f;
    return s;
}

TEST(Feel, APassRollsTheBallAboutAThirdOfTheTable) {
    // Pulls of 1 and 1.3 give 10.8 and 14 of power with team 0: passes.
    const Strike soft = strikeBall(1);
    const Strike firm = strikeBall(1.3f);
    EXPECT_GT(soft.travelled, 7);
    EXPECT_LT(soft.travelled, 12);
    EXPECT_GT(firm.travelled, soft.travelled);
    EXPECT_LT(firm.travelled, 15);
    for (const Strike& s : {soft, firm}) {
        EXPECT_GT(s.rest, 0);
        EXPECT_LT(s.rest, 6);  // at rest within a few seconds
    }
}

TEST(Feel, AFullPowerStrikeSendsTheBallFartherThanAFreeUnitGoes) {
    const Strike full = strikeBall(3);
    // At the ball's rolling drag of 0.9 a ball at speed v rolls about v / 0.9.
    EXPECT_GT(full.fastest / 0.9f, 25);
    EXPECT_LT(full.fastest, 60);
}

// Sends the body up at the top border; the share of its speed it comes back with.
float reboundFromTop(Table& t, platform::GameObject& o, float x) {
    o.transform().setPosition({x, 4, -0.5f});
    bodyOf(o).setVelocity({0, 10, 0});
    float coming = 0;
    const double hit = t.secondsUntil(
        [&] {
            const float vy = bodyOf(o).velocity().y;
            if (vy > 0) coming = vy;
            return vy < 0;
        },
        2);
    return hit > 0 ? -bodyOf(o).velocity().y / coming : 0;
}

TEST(Feel, DiscsReboundFromTheBorders) {
    Table t;
    openTable(t);
    bodyOf(t.ball()).setVelocity({});
    const float ball = reboundFromTop(t, t.ball(), 0);
    EXPECT_GT(ball, 0.6f);
    EXPECT_LT(ball, 0.8f);
    const float unit = reboundFromTop(t, *matchState().playerTeam[1], -5);
    EXPECT_GT(unit, 0.6f);
    EXPECT_LT(unit, 0.8f);
}

TEST(Feel, AUnitRunningIntoTheBallPassesOnItsSpeedLikeAHardDisc) {
    Table t;
    openTable(t);
    auto& unit = *matchState().playerTeam[3];
    unit.transform().setPosition({-6, 2, -0.5f});
    t.putBall({-3, 2, -0.5f});
    bodyOf(unit).setVelocity({10, 0, 0});
    float coming = 0;
    ASSERT_GT(t.secondsUntil(
                  [&] {
                      if (bodyOf(t.ball()).velocity().x > 1) return true;
                      coming = bodyOf(unit).velocity().x;
                      return false;
                  },
                  2),
              0);
    t.frames(2);
    const float ball = bodyOf(t.ball()).velocity().x;
    const float after = bodyOf(unit).velocity().x;
    EXPECT_GT(ball, coming * 1.1f);  // the lighter ball leaves faster than the unit came
    EXPECT_LT(after, ball);          // and the unit follows more slowly
    EXPECT_GT(after, 0);
}

}  // namespace
}  // namespace matchtest
