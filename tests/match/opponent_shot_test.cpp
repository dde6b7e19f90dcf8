// The computer's shot geometry: who shoots, where it aims and how hard.
#include <gtest/gtest.h>

#include <cmath>

#include "match/opponent_shot.h"

namespace {

namespace shot = Drovane::opponentShot;
using platform::Vec3;

// Side two shoots toward negative x, so "behind the ball" means a larger x. The result is an index
// into the list of units, or nullopt when none qualifies.
TEST(OpponentShooter, NearestUnitBehindTheBallShoots) {
    const Vec3 ball{0, 0, -0.5f};
    struct Case {
        const char* what;
        std::vector<Vec3> units;
        std::optional<std::size_t> shooter;
    };
    // In the first case the distances are 8, 3.16 and 5.10, so index 1 wins. In the second, the
    // unit at exactly 1.5 is still too close, which leaves the one at 9. In the third, the first
    // two are both 5 away and the later one is taken.
    const Case cases[] = {
        {"nearest behind", {{8, 0, -0.5f}, {3, 1, -0.5f}, {5, -1, -0.5f}}, 1},
        {"in front of the ball or within 1.5 behind it never shoots",
         {{-3, 0, -0.5f}, {1.5f, 0, -0.5f}, {9, 0, -0.5f}}, 2},
        {"the later of equal distances", {{4, 3, -0.5f}, {4, -3, -0.5f}, {10, 0, -0.5f}}, 1},
        {"nobody behind", {{-3, 0, -0.5f}, {1, 2, -0.5f}}, std::nullopt},
        {"no units", {}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(shot::chooseShooter(c.units, ball), c.shooter) << c.what;
}

// Each upper bound belongs to its own step: 0.5 across still gives 0 and 0.51 already gives 0.4.
// The further steps are 0.5 up to 2, 0.625 up to 3 and 0.8 beyond.
TEST(OpponentShooter, AimOffsetGrowsWithTheDistanceAcross) {
    const std::pair<float, float> cases[] = {
        {0.5f, 0}, {0.51f, 1 / 2.5f}, {1, 1 / 2.5f}, {1.01f, 0.5f}, {2, 0.5f},
        {2.01f, 1 / 1.6f}, {3, 1 / 1.6f}, {3.01f, 1 / 1.25f}, {9, 1 / 1.25f},
    };
    for (auto [across, offset] : cases) EXPECT_FLOAT_EQ(shot::aimOffset(across, 1), offset) << across;
    // The offset scales with the unit's size: 1.5 across gives 0.5, times 1.6 is 0.8.
    EXPECT_FLOAT_EQ(shot::aimOffset(1.5f, 1.6f), 0.8f);
}

// The aim point keeps the ball's x and z; only y moves, to the side of the centre away from the
// shooter. That needs both a distance across of more than 0.5 and a wide enough angle: 8 degrees
// leaves the aim on the centre, 25 does not.
TEST(OpponentShooter, AimPoint) {
    const Vec3 ball{2, -1, -0.5f};
    struct Case {
        const char* what;
        float across;     // shooter's y minus the ball's
        float degrees;    // angle between goal centre and ball, seen from the shooter
        float scaleZ;
        float aimY;       // the aim point's y
    };
    const Case cases[] = {
        {"3 above at 25 degrees: 1/1.6 below the centre", 3, 25, 1, -1 - 0.625f},
        {"3 below at 25 degrees: 1/1.6 above the centre", -3, 25, 1, -1 + 0.625f},
        {"0.4 above: the centre whatever the angle", 0.4f, 60, 1, -1},
        {"in line with the goal: the centre", 3, 8, 1, -1},
        {"1.5 above with a larger unit", 1.5f, 40, 1.6f, -1 - 0.8f},
    };
    for (const Case& c : cases) {
        // Four units behind the ball along x, so only the distance across varies from case to
        // case.
        const Vec3 s{ball.x + 4, ball.y + c.across, ball.z};
        // The goal centre: the direction to the ball turned by the angle about the shooter.
        const Vec3 toBall = ball - s;
        const float rad = c.degrees * platform::kDegToRad;
        // A plane rotation about the z axis; z is 0 because shooter and ball share the same z.
        const Vec3 toGoal{toBall.x * std::cos(rad) - toBall.y * std::sin(rad),
                          toBall.x * std::sin(rad) + toBall.y * std::cos(rad), 0};
        // Stretching the direction by 3 puts the goal beyond the ball without changing the angle.
        const Vec3 goal = s + toGoal * 3;
        // Checks the constructed goal first, so that a wrong set-up is not reported as a wrong
        // aim.
        ASSERT_NEAR(shot::angleBetween(goal - s, ball - s), c.degrees, 1e-3) << c.what;
        const Vec3 aim = shot::aimPoint(s, ball, goal, c.scaleZ);
        EXPECT_FLOAT_EQ(aim.x, ball.x) << c.what;
        EXPECT_NEAR(aim.y, c.aimY, 1e-5) << c.what;
        EXPECT_FLOAT_EQ(aim.z, ball.z) << c.what;
    }
}

// A zero vector has no direction, and the angle is then exactly 0 rather than NaN. Otherwise the
// result lies between 0 and 180 degrees.
TEST(OpponentShooter, AngleOfADegenerateDirectionIsZero) {
    EXPECT_EQ(shot::angleBetween({}, {1, 0, 0}), 0);
    EXPECT_NEAR(shot::angleBetween({1, 0, 0}, {0, 1, 0}), 90, 1e-4);
    EXPECT_NEAR(shot::angleBetween({1, 0, 0}, {-1, 0, 0}), 180, 1e-4);
}

TEST(OpponentShotPower, TeamPowerThenTheCap) {
    struct Case {
        float teamPower;
        float before, after, applied;
    };
    // 40 x (1 + p / 60) is always 40 or more, so every open-play shot is halved.
    const Case cases[] = {{9, 40, 46, 23}, {7, 40, 40 * (1 + 7 / 60.0f), 20 * (1 + 7 / 60.0f)}, {0, 40, 40, 20}};
    for (const Case& c : cases) {
        // The direction has length 5 and must be normalised: at team power 9 the impulse is 23
        // long, with components of size 13.8 and 18.4, not five times that.
        const auto impulse = shot::openPlayImpulse({-3, 4, 0}, 40, c.teamPower);
        EXPECT_FLOAT_EQ(impulse.basePower, c.before) << c.teamPower;
        EXPECT_FLOAT_EQ(impulse.teamPower, c.after) << c.teamPower;
        EXPECT_FLOAT_EQ(impulse.impulse.length(), c.applied) << c.teamPower;
        EXPECT_NEAR(impulse.impulse.x / impulse.impulse.y, -0.75f, 1e-5);
    }
}

// A direction only 0.000005 long counts as zero. The powers then stay at 0 too, so basePower shows
// that nothing was computed.
TEST(OpponentShotPower, ZeroDirectionGivesNoImpulse) {
    const auto impulse = shot::openPlayImpulse({0, 0.000005f, 0}, 40, 9);
    EXPECT_EQ(impulse.impulse, Vec3{});
    EXPECT_EQ(impulse.basePower, 0);
}

TEST(OpponentShotPower, PenaltyKickAimsOffTheCentreAtFixedStrength) {
    const Vec3 shooter{0, -1, -0.5f}, ball{5, -1, -0.5f};
    const float scaleZ = 1.6f;
    for (float sign : {1.0f, -1.0f})
        for (float divisor : {1.55f, 3.0f, 4.75f}) {
            const Vec3 aim = shot::penaltyAim(ball, scaleZ, sign, divisor);
            EXPECT_FLOAT_EQ(aim.x, ball.x);
            // Multiplying by the sign makes the offset positive for both directions, so one pair
            // of bounds serves both.
            const float off = (ball.y - aim.y) * sign;  // toward -y for +1
            // Divisors from 1.55 to 4.75 keep the offset between about 0.21 and 0.65 of the unit's
            // scale; the 1e-6 only absorbs float rounding.
            EXPECT_GE(off / scaleZ, 1 / 4.75f - 1e-6f);
            EXPECT_LE(off / scaleZ, 1 / 1.55f + 1e-6f);
            // The strength is 0.9 x 40 = 36 wherever the kick is aimed, with no team power in it.
            EXPECT_FLOAT_EQ(shot::penaltyImpulse(shooter, aim, 40).length(), 36);
        }
}

}  // namespace
