// The computer opponent on the real match table: its line-up, when it shoots, with which
// unit and how hard, the crazy-table gate and its selection rings.
#include <cmath>
#include <set>

#include "match/match_state.h"
#include "match/opponent_ai.h"
#include "match/opponent_unit_controller.h"
#include "match/player_ai.h"
#include "match_table.h"
#include "penalty_table.h"
#include "platform/ui/render.h"
#include "teams/formation_manager.h"

namespace matchtest {
namespace {

using Drovane::OpponentAI;

// What the menu and the set-up screen write against the computer; the mode flags on top.
void presetAgainstComputer(Drovane::SettingsStore& s, int opponentTeam = 1) {
    // Both flags get the same team, so a test that needs side two's kit and shot power to differ
    // writes one of the keys again before open().
    Drovane::MatchSetup setup;
    setup.gameMode = 0;
    setup.player2Flag = setup.opponentFlag = opponentTeam;
    writeMatchSetup(s, setup);
}

// The constructor fills the store and the scene opens later, so a test changes keys between
// construction and open(). Much of the evidence is the log in `lines`: a test notes its length as
// `from`, runs on, and looks only at what was added since.
class ComputerTable : public PenaltyTable {
public:
    explicit ComputerTable(std::uint32_t seed = 1) : PenaltyTable(seed) { presetAgainstComputer(store); }

    // Side one lets its turn go by flicking a unit away from play.
    void passTurn() {
        // A failed assertion returns from this helper alone; the calling test carries on.
        ASSERT_TRUE(
            runUntil([] { return matchState().playersTurn && matchState().canShoot; }, 30));
        seconds(1.2);
        flickToward(*matchState().playerTeam.at(0), {0, -1, -0.5f}, 1);
    }
    // The number that follows the first line's text after line `from`; NaN when none.
    double numberAfter(const std::string& text, std::size_t from) const {
        // std::stod reads the number at the start of the remaining text and ignores what follows
        // it, but throws when no number stands there. The NaN for a missing line fails an
        // EXPECT_NEAR, since no comparison with NaN holds.
        for (std::size_t i = from; i < lines.size(); ++i)
            if (auto at = lines[i].text.find(text); at != std::string::npos)
                return std::stod(lines[i].text.substr(at + text.size()));
        return std::nan("");
    }
    // Lines are matched by text alone, whoever shot, so tests in which side one flicks take `from`
    // after passTurn().
    std::size_t shotsSince(std::size_t from) const {
        std::size_t n = 0;
        for (std::size_t i = from; i < lines.size(); ++i)
            if (lines[i].text.find(" shot the ball with a power of ") != std::string::npos) ++n;
        return n;
    }
};

TEST(OpponentLineUp, UnitsAreNamedDressedAndSlideIntoTheMirroredFormation) {
    ComputerTable t;
    t.store.writeInt(keys::OpponentFormation, 3);
    t.store.writeInt(keys::OpponentFlag, 12);
    t.open();
    t.seconds(1.2);
    ASSERT_EQ(matchState().opponentTeam.size(), 5u);
    // Formation 3 with x turned to side two's half: slot 0 at x 14, the other four in a column at
    // x 11. Mirroring negates x and leaves y as it is.
    const float xs[5] = {14, 11, 11, 11, 11}, ys[5] = {-0.75f, 4.75f, 1.25f, -2.75f, -6.25f};
    for (std::size_t i = 0; i < 5; ++i) {
        platform::GameObject& unit = *matchState().opponentTeam[i];
        EXPECT_EQ(unit.name, "Opponent-Player-" + std::to_string(i + 1));
        EXPECT_EQ(unit.getComponent<Drovane::OpponentUnitController>()->unitIndex, static_cast<int>(i) + 1);
        // The preset left Player2Flag at 1, so texture 12 shows that the kit follows OpponentFlag.
        EXPECT_EQ(unit.getComponentInChildren<platform::Renderer>()->material.mainTexture.name, "unit/12");
        EXPECT_TRUE(near(unit.transform().position(), {xs[i], ys[i], -0.5f}, 1e-3f)) << i;
    }
}

TEST(OpponentLineUp, AfterEachGoalTheComputerTakesARandomFormation) {
    std::set<int> taken;
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        ComputerTable t(seed);
        t.open();
        t.seconds(1.5);
        t.score(Table::kInSideTwoGoal);
        t.seconds(1.75 + 1 / 0.6 + 0.1);  // the banner, then the slide at speed 0.6
        // Stays -1 unless all five units stand within 0.001 of one formation's mirrored slots. The
        // wait above, about 3.52 s in all, matters for this: units still sliding would match no
        // formation.
        int formation = -1;
        for (int f = 0; f < 5; ++f) {
            bool all = true;
            for (int slot = 0; slot < 5; ++slot) {
                Vec3 p = Drovane::FormationManager::getPositionInFormation(f, slot);
                p.x = -p.x;
                const platform::GameObject& unit = *matchState().opponentTeam.at(static_cast<std::size_t>(slot));
                all = all && near(unit.transform().position(), p, 1e-3f);
            }
            if (all) formation = f;
        }
        EXPECT_GE(formation, 0) << "seed " << seed;
        taken.insert(formation);
    }
    // A fixed formation would leave one entry here. Asking for three of the five leaves room for
    // repeats among the eight seeds.
    EXPECT_GE(taken.size(), 3u);
}

TEST(OpponentLineUp, NoStoredOpponentWearsTeamOne) {
    ComputerTable t;
    // The constructor has stored team 1 under this key. Without the removal the expected "unit/1"
    // would come from the store and prove nothing about the default.
    t.store.remove(keys::OpponentFlag);
    t.open();
    t.frames(1);
    EXPECT_EQ(matchState().opponentTeam.at(0)->getComponentInChildren<platform::Renderer>()->material.mainTexture.name,
              "unit/1");
}

TEST(OpponentTurn, ShootsOneSecondAfterItsTurnOpensAndHandsTheTurnBack) {
    ComputerTable t;
    t.open();
    t.passTurn();
    // Turns open after the frame's updates; the computer takes the turn in the next frame.
    ASSERT_TRUE(t.runUntil([&] { return matchState().opponentsTurn; }, 5));
    const double opened = t.now();
    EXPECT_TRUE(matchState().opponentCanShoot);
    const std::size_t from = t.lines.size();
    // Taking the turn clears opponentCanShoot in this frame, a second before the shot itself, so
    // the flag cannot start a second attempt while the computer aims.
    t.frames(1);
    EXPECT_FALSE(matchState().opponentCanShoot);
    ASSERT_TRUE(t.runUntil([&] { return t.shotsSince(from) > 0; }, 3));
    // The tolerance is one and a half frames at 60 per second, 0.025 s, because turn and shot are
    // both seen only at frame steps.
    EXPECT_NEAR(t.timeOfLine(" shot the ball with a power of ", from) - opened, 1.0, 1.5 / 60);
    EXPECT_TRUE(matchState().shootHappened);
    // The shot may be counted as a shot at goal or as a pass, so only the sum is certain.
    EXPECT_EQ(matchState().opponentShoots + matchState().opponentPasses, 1);
    // 3 s of play, half a second, then side one's turn.
    const double back = t.now();
    ASSERT_TRUE(t.runUntil([] { return matchState().playersTurn; }, 5));
    EXPECT_NEAR(t.now() - back, 3.5, 0.1);
    EXPECT_EQ(matchState().round, 1);
    EXPECT_EQ(t.shotsSince(from), 1u);  // once per turn
}

TEST(OpponentTurn, NoShotAfterTheFinalWhistle) {
    ComputerTable t;
    t.open();
    t.passTurn();
    ASSERT_TRUE(t.runUntil([] { return matchState().opponentsTurn; }, 5));
    const std::size_t from = t.lines.size();
    t.frames(1);  // the computer takes aim
    // The clock has to run out between the frame that starts the aim and the shot one second
    // later. The 2 s that follow outlast that delay, so a shot still pending would show up in the
    // log.
    matchState().gameTimer = 0;  // and the clock runs out meanwhile
    t.seconds(2);
    ASSERT_TRUE(matchState().gameIsFinished);
    EXPECT_EQ(t.shotsSince(from), 0u);
    EXPECT_EQ(matchState().opponentShoots + matchState().opponentPasses, 0);
}

TEST(OpponentTurn, ShotPowerUsesTheSideTwoTeamAndIsHalved) {
    ComputerTable t;
    t.store.writeInt(keys::Player2Flag, 4);  // power 9
    t.open();
    t.passTurn();
    const std::size_t from = t.lines.size();
    ASSERT_TRUE(t.runUntil([&] { return t.shotsSince(from) > 0; }, 6));
    EXPECT_NEAR(t.numberAfter("OLD appliedPower: ", from), 40, 1e-4);
    // Team power 9 adds 9/60 to the base of 40: 40 * 1.15 = 46, and half of that, 23, is the power
    // of the shot.
    EXPECT_NEAR(t.numberAfter("NEW appliedPower: ", from), 46, 1e-4);
    EXPECT_NEAR(t.numberAfter(" shot the ball with a power of ", from), 23, 1e-4);
    EXPECT_EQ(matchState().opponentShoots, 1);
}

TEST(OpponentTurn, TournamentShotsCarrySideTwosPowerWhileWearingTheOpponentsFlag) {
    ComputerTable t;
    t.store.writeInt(keys::IsTournament, 1);
    t.store.writeInt(keys::OpponentFlag, 4);  // power 9
    t.store.writeInt(keys::Player2Flag, 0);   // power 7
    t.open();
    t.frames(1);
    EXPECT_EQ(matchState().opponentTeam.at(0)->getComponentInChildren<platform::Renderer>()->material.mainTexture.name,
              "unit/4");
    t.passTurn();
    const std::size_t from = t.lines.size();
    ASSERT_TRUE(t.runUntil([&] { return t.shotsSince(from) > 0; }, 6));
    // Power 7 gives 40 * 67/60, about 44.67, halved to about 22.33. Had the worn flag's power 9
    // been used, the values would be 46 and 23, far outside the tolerance.
    EXPECT_NEAR(t.numberAfter("NEW appliedPower: ", from), 40 * (1 + 7 / 60.0), 1e-4);
    EXPECT_NEAR(t.numberAfter(" shot the ball with a power of ", from), 20 * (1 + 7 / 60.0), 1e-4);
}

TEST(OpponentTurn, NearestUnitBehindTheBallShoots) {
    struct Case {
        const char* what;
        Vec3 ball;
        const char* shooter;
    };
    // Formation 0 mirrored: units 1-5 at x 15, 10, 10, 4.5, 4.5.
    const Case cases[] = {
        {"the unit just behind the ball", {7, 4, -0.5f}, "Opponent-Player-2"},
        {"of units 4 and 5, equally near, the later", {0, -0.75f, -0.5f}, "Opponent-Player-5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ComputerTable t;
        t.open();
        t.passTurn();
        ASSERT_TRUE(t.runUntil([] { return matchState().opponentsTurn; }, 5));
        // The ball is placed only once the computer's turn has opened, so that side one's flick
        // and the play after it cannot shift it first.
        t.putBall(c.ball);
        const std::size_t from = t.lines.size();
        ASSERT_TRUE(t.runUntil([&] { return t.shotsSince(from) > 0; }, 2));
        EXPECT_TRUE(t.logged(std::string(c.shooter) + " shot the ball", from));
    }
}

TEST(OpponentTurn, WithNobodyBehindTheBallARandomUnitShoots) {
    std::set<std::string> shooters;
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        ComputerTable t(seed);
        t.open();
        t.passTurn();
        ASSERT_TRUE(t.runUntil([] { return matchState().opponentsTurn; }, 5));
        // Unit 1, the rearmost, stands at x 15, so at 15.5 no unit has a larger x and the
        // nearest-unit rule finds nobody.
        t.putBall({15.5f, 7, -0.5f});  // beyond every unit
        const std::size_t from = t.lines.size();
        ASSERT_TRUE(t.runUntil([&] { return t.shotsSince(from) > 0; }, 2));
        // The log line begins with the shooter's name, so the text before " shot the ball"
        // identifies the unit.
        for (std::size_t i = from; i < t.lines.size(); ++i)
            if (auto at = t.lines[i].text.find(" shot the ball"); at != std::string::npos)
                shooters.insert(t.lines[i].text.substr(0, at));
    }
    // Ten seeds with a fixed fallback unit would give a single name; three different ones show
    // that the choice varies.
    EXPECT_GE(shooters.size(), 3u);
}

TEST(OpponentCrazy, ARearmingTooSoonAfterAnAttemptIsDropped) {
    ComputerTable t;
    t.store.writeInt(keys::IsCrazyMode, 1);
    t.open();
    t.frames(1);  // kick-off arms both sides; the computer's attempt begins
    EXPECT_FALSE(matchState().opponentCanShoot);
    EXPECT_FALSE(matchState().canPerformCrazyMove);
    const std::size_t from = t.lines.size();
    t.seconds(0.3);
    // Calling the turn manager directly arms the computer again while canPerformCrazyMove is still
    // false, which is the state under test.
    t.manager().roundTurnManager();  // re-armed 0.3 s later
    EXPECT_TRUE(matchState().opponentCanShoot);
    t.frames(1);
    EXPECT_FALSE(matchState().opponentCanShoot);  // taken, and dropped at once
    // This ends roughly 0.77 s after the first attempt began, by when the gate must be open again.
    t.seconds(0.45);
    EXPECT_TRUE(matchState().canPerformCrazyMove);
    EXPECT_TRUE(t.logged("<b>AI can perform crazy move again @", from));
    t.seconds(0.5);
    EXPECT_EQ(t.shotsSince(from), 1u);  // only the first attempt's shot
    // The first attempt's shot falls at about 1 s. Had the second attempt, begun some 0.3 s later,
    // not been dropped, its shot would come at about 1.3 s, so the check is repeated near 1.8 s.
    t.seconds(0.5);
    EXPECT_EQ(t.shotsSince(from), 1u);
}

TEST(OpponentCrazy, EachTurnOpeningAfterTheDelayShootsAgain) {
    ComputerTable t;
    t.store.writeInt(keys::IsCrazyMode, 1);
    t.open();
    const std::size_t from = t.lines.size();
    // Shot at 1 s, the turn opens again 1.5 s later, the next shot 1 s after that.
    t.seconds(3.7);
    // By that rhythm the shots fall at 1.0 s and 3.5 s and a third would be due at 6.0 s, so 3.7 s
    // holds exactly two.
    EXPECT_EQ(t.shotsSince(from), 2u);
}

TEST(OpponentRings, ShowDuringTheComputersTurnOnly) {
    ComputerTable t;
    t.open();
    auto ring = [&] { return t.path("Opponent-Player-1/Body/Ring").getComponent<platform::Renderer>()->enabled(); };
    t.frames(2);
    EXPECT_FALSE(ring());
    t.passTurn();
    ASSERT_TRUE(t.runUntil([] { return matchState().opponentsTurn; }, 5));
    t.frames(1);
    EXPECT_TRUE(ring());
    // The goal comes one frame into the computer's turn, well within its second of aiming, so it
    // is the goal and not a shot that puts the ring out.
    t.score(Table::kInSideOneGoal);
    t.frames(1);
    EXPECT_FALSE(ring());
}

}  // namespace
}  // namespace matchtest
