// Flicking a unit with the pointer: power, the shortest pull, the aiming aids, one flick
// per turn and whose units answer.
#include <cmath>

#include "match/flick.h"
#include "match/match_state.h"
#include "match/player_ai.h"
#include "match/player_controller.h"
#include "match_table.h"
#include "platform/ui/render.h"

namespace matchtest {
namespace {

using Drovane::PlayerAI;
using Drovane::playerController;

// The path must name the object that carries the Renderer itself, such as PowerArrow/Shape and not
// its parent PowerArrow: the component pointer is used without a check.
bool drawn(Table& t, const std::string& path) {
    return t.path(path).getComponent<platform::Renderer>()->enabled();
}
int countLines(Table& t, const std::string& prefix) {
    int n = 0;
    // rfind with position 0 can match only at the start of the line, so a prefix found further in
    // is not counted; the bool adds 0 or 1.
    for (auto& l : t.log.lines()) n += l.rfind(prefix, 0) == 0;
    return n;
}
// The number of the last line that starts with the prefix; NaN when there is none.
double lastNumber(Table& t, const std::string& prefix) {
    // NaN makes EXPECT_NEAR fail, so a log line that never came cannot pass for a measured value.
    double found = std::nan("");
    // There is no early exit: a later match overwrites an earlier one, which is how the last
    // flick's number wins.
    for (auto& l : t.log.lines())
        if (l.rfind(prefix, 0) == 0) found = std::stod(l.substr(prefix.size()));
    return found;
}

// Side one's team 1 (power 5, aim 5) and side two's team 4 (power 9, aim 2).
void openFlickTable(Table& t) {
    presetTwoPlayers(t.store);
    // The flags go in after the preset, so that it cannot overwrite them, and before open(), so
    // that the match starts with these teams.
    t.store.writeInt(keys::PlayerFlag, 1);
    t.store.writeInt(keys::Player2Flag, 4);
    t.open();
    t.seconds(1.1);  // the units have slid into place
}

// The pull gives 9 units of power per unit of distance, up to a distance of 3, and the team then
// multiplies that by 1 + power / 35. Each case gets a fresh table because a turn allows one flick.
TEST(Flick, PowerGrowsWithThePullUpToTheCapAndTheTeamsPower) {
    struct Case {
        bool sideTwo;
        float drag;
        double power;
        // A weak flick is counted as a pass and a stronger one as a shot, never as both; in these
        // cases 11.31 is still a pass and 20.57 already a shot.
        bool pass;
    };
    // Side one, pull 1: 9 * (1 + 5/35) = 10.28571. Pulls 3 and 5 both give 27 * (1 + 5/35) =
    // 30.85714, since the cap holds at 3. Side two, pull 2.5: 22.5 * (1 + 9/35) = 28.28571.
    const Case cases[] = {
        {false, 1, 10.28571, true},  {false, 2, 20.57143, false}, {false, 3, 30.85714, false},
        {false, 5, 30.85714, false}, {true, 1, 11.31429, true},   {true, 2.5f, 28.28571, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.sideTwo ? "side two" : "side one") << ", pull " << c.drag);
        Table t;
        openFlickTable(t);
        // The argument is the side whose turn has ended, so 1 opens side two's turn; without it
        // side two's units would not answer the pointer.
        if (c.sideTwo) t.manager().setNewRound(1);
        auto& unit = *(c.sideTwo ? matchState().player2Team : matchState().playerTeam)[1];
        const Vec3 at = unit.transform().position();
        t.flick(unit, at - Vec3{0, c.drag, 0});
        EXPECT_NEAR(lastNumber(t, "shoot power: "), c.power, 1e-4);
        // The logged distance is the raw pull, not the capped one: the case with pull 5 logs 5
        // although its power is that of 3.
        EXPECT_NEAR(lastNumber(t, "currentDistance: "), c.drag, 1e-5);
        // The impulse points away from the pointer: the unit slides toward +y.
        Vec3 v = unit.getComponent<platform::RigidBody>()->velocity();
        EXPECT_GT(v.y, 5);
        EXPECT_NEAR(v.x, 0, 0.01);
        const int passes = c.sideTwo ? matchState().opponentPasses : matchState().playerPasses;
        const int shots = c.sideTwo ? matchState().opponentShoots : matchState().playerShoots;
        EXPECT_EQ(passes, c.pass ? 1 : 0);
        EXPECT_EQ(shots, c.pass ? 0 : 1);
        EXPECT_TRUE(matchState().shootHappened);
    }
}

// The cut to 85% comes after the team's factor. 27 alone is below 40, but with strength 40 it
// becomes 57.86 and is cut to 49.18, while strength 9 gives 33.94 and stays whole.
TEST(Flick, ImpulseIsCutWhenItReachesForty) {
    const Vec3 pull{1, 0, 0};
    const float strong = 40;  // no team is this strong; the cut still guards the flick
    EXPECT_NEAR(Drovane::flick::impulse(pull, 27, &strong).length(), 27 * (1 + 40.0f / 35) * 0.85f, 1e-3);
    const float nine = 9;
    EXPECT_NEAR(Drovane::flick::impulse(pull, 27, &nine).length(), 27 * (1 + 9.0f / 35), 1e-3);
    // Exactly 40 is already cut, to 34, and 39.9 is not. A null strength leaves the team's factor
    // out, and the negative x shows that the impulse runs against the pull.
    EXPECT_NEAR(Drovane::flick::impulse(pull, 40, nullptr).length(), 34, 1e-3);
    EXPECT_NEAR(Drovane::flick::impulse(pull, 39.9f, nullptr).x, -39.9f, 1e-3);
}

TEST(Flick, APullShorterThanThreeQuartersFlicksNothing) {
    Table t;
    openFlickTable(t);
    auto& unit = *matchState().playerTeam[1];
    const Vec3 at = unit.transform().position();
    t.press(unit);
    t.pull(at - Vec3{0, 0.7f, 0});
    EXPECT_FALSE(drawn(t, "PowerArrow/Shape"));
    EXPECT_FALSE(drawn(t, "PowerRing/Fill"));
    t.release();
    // The distance is logged even for a pull too short to flick, so this line alone does not mean
    // that a flick took place.
    EXPECT_NEAR(lastNumber(t, "currentDistance: "), 0.7, 1e-5);
    EXPECT_EQ(countLines(t, "shoot power: "), 0);
    // The failed pull must not use up the turn: the side may still shoot, and its time bar keeps
    // shrinking below.
    EXPECT_TRUE(matchState().canShoot);
    EXPECT_FALSE(matchState().shootHappened);
    EXPECT_EQ(unit.getComponent<platform::RigidBody>()->velocity().length(), 0);
    const float bar = t.manager().p1TimeBarCurrentScale;
    t.frames(10);
    EXPECT_LT(t.manager().p1TimeBarCurrentScale, bar);  // the turn goes on
}

TEST(Flick, AimingAidsFollowThePull) {
    Table t;
    openFlickTable(t);
    auto& unit = *matchState().playerTeam[1];
    const Vec3 at = unit.transform().position();
    t.press(unit);
    t.pull(at + Vec3{0, 2, 0});  // pulled toward +y: the flick goes toward -y
    EXPECT_TRUE(drawn(t, "PowerArrow/Shape"));
    EXPECT_TRUE(drawn(t, "PowerRing/Fill"));
    EXPECT_TRUE(drawn(t, "AimArrow/AimArrowBody"));
    auto& arrow = t.path("PowerArrow").transform();
    EXPECT_NEAR(arrow.position().x, at.x, 1e-4);
    EXPECT_NEAR(arrow.position().z, at.z + 0.03f, 1e-4);
    EXPECT_NEAR(arrow.eulerAngles().z, 90, 0.01);  // the power arrow points at the pointer
    // For a pull of 2 the logarithm is log2(2) = 1, so the scale is 1 * 2.2 * 3 + 1 = 7.6. The
    // ring shares this scale with the arrow.
    const float s = std::log2(2.0f * 0.5f + 1) * 2.2f * 3 + 1;
    EXPECT_NEAR(arrow.localScale().x, s, 1e-4);
    EXPECT_NEAR(t.path("PowerRing").transform().localScale().y, s, 1e-4);
    // Aim 5 gives 5 / 2.5 + 1.5 = 3.5, so a team with better aim gets a longer aiming arrow,
    // whatever the length of the pull.
    const float k = 5 / 2.5f + 1.5f;  // team 1's aim
    EXPECT_EQ(t.path("AimArrow").transform().localScale(), (Vec3{-k, -k, -0.01f}));
    const Vec3 aimPoint = t.path("MouseHelperEnd").transform().position();
    EXPECT_NEAR(aimPoint.y, at.y - 2, 1e-3);  // the pointer mirrored through the unit
    EXPECT_NEAR(aimPoint.z, -0.5f, 1e-6);

    t.pull(at + Vec3{5, 0, 0});  // past the cap: the arrow stops growing
    EXPECT_NEAR(arrow.localScale().x, Drovane::flick::powerArrowScale(3), 1e-4);
    // log2(3 * 0.5 + 1) is about 1.32, and 1.32 * 6.6 + 1 is about 9.72. This pins the formula
    // itself, which the line above merely compares with the arrow.
    EXPECT_NEAR(Drovane::flick::powerArrowScale(3), 9.72, 0.01);
    EXPECT_NEAR(arrow.eulerAngles().z, 0, 0.01);
    t.release();
    EXPECT_FALSE(drawn(t, "PowerArrow/Shape"));
    EXPECT_FALSE(drawn(t, "AimArrow/AimArrowBody"));
}

TEST(Flick, OnlyOneFlickPerTurn) {
    Table t;
    openFlickTable(t);
    t.flick(*matchState().playerTeam[1],
            matchState().playerTeam[1]->transform().position() - Vec3{0, 1.5f, 0});
    ASSERT_EQ(countLines(t, "shoot power: "), 1);
    auto& other = *matchState().playerTeam[2];
    const Vec3 at = other.transform().position();
    t.press(other);
    t.pull(at + Vec3{0, 2, 0});
    // Once the turn's flick is spent, another unit of the same side does not even show the aids.
    EXPECT_FALSE(drawn(t, "PowerArrow/Shape"));
    t.release();
    EXPECT_EQ(countLines(t, "shoot power: "), 1);
    EXPECT_EQ(other.getComponent<platform::RigidBody>()->velocity().length(), 0);
    // The sum is checked because the point here is the number of flicks, not whether a pull of 1.5
    // counts as a pass or a shot.
    EXPECT_EQ(matchState().playerShoots + matchState().playerPasses, 1);
}

TEST(Flick, ATapWithoutAPullDoesNotRepeatTheLastFlick) {
    Table t;
    openFlickTable(t);
    auto& unit = *matchState().playerTeam[1];
    t.flick(unit, unit.transform().position() - Vec3{0, 2, 0});
    ASSERT_EQ(countLines(t, "shoot power: "), 1);
    t.seconds(3.6);
    // The argument 2 says that side two's turn has ended. The turn is forced back so that the
    // second press is a legal one and only the missing pull can stop the flick.
    t.manager().setNewRound(2);  // side one's turn again
    ASSERT_TRUE(matchState().canShoot);
    t.seconds(3);                // the unit has come to rest
    t.press(unit);
    t.release();
    EXPECT_EQ(countLines(t, "shoot power: "), 1);
    // The distance must be measured anew: had the 2 of the first pull been kept, this tap would
    // have flicked again.
    EXPECT_NEAR(lastNumber(t, "currentDistance: "), 0, 1e-6);
    EXPECT_TRUE(matchState().canShoot);
}

TEST(Flick, OnSideTwosTurnSideOnesUnitsDoNotAnswer) {
    Table t;
    openFlickTable(t);
    t.manager().setNewRound(1);
    auto& unit = *matchState().playerTeam[1];
    const Vec3 at = unit.transform().position();
    t.press(unit);
    t.pull(at + Vec3{0, 2, 0});
    EXPECT_FALSE(drawn(t, "PowerArrow/Shape"));
    t.release();
    EXPECT_TRUE(t.log.contains("<b>Exit here...</b>"));
    EXPECT_EQ(countLines(t, "shoot power: "), 0);
    // The refused press belongs to the wrong side, so it must not cost side two its flick.
    EXPECT_TRUE(matchState().canShoot);
}

TEST(Flick, SelectionRingsShowTheSideToMoveAndHideDuringAGoal) {
    Table t;
    openFlickTable(t);
    auto ring = [&](const std::string& unit) { return drawn(t, unit + "/Body/Ring"); };
    EXPECT_TRUE(ring("PlayerUnit-3"));
    EXPECT_FALSE(ring("Player2Unit-3"));
    t.manager().setNewRound(1);
    // The rings follow the match state when a frame runs, so a frame has to pass after each change
    // before they are read.
    t.frames(1);
    EXPECT_FALSE(ring("PlayerUnit-3"));
    EXPECT_TRUE(ring("Player2Unit-3"));
    // Side two is to move at this point, so its ring would stay lit if the goal did not hide it.
    t.score(Table::kInSideOneGoal);
    t.frames(1);
    EXPECT_FALSE(ring("Player2Unit-3"));
}

}  // namespace
}  // namespace matchtest
