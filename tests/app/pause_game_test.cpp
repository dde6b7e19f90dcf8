// The pause page and the formation picker on the match table: what a pause holds still
// during play and after a goal, and a formation chosen in the match taken up at the next
// kick-off after a goal.
#include "match/ingame_formation.h"
#include "match/match_state.h"
#include "match/pause_manager.h"
#include "match/player_ai.h"
#include "penalty_table.h"
#include "platform/audio/audio.h"
#include "teams/formation_manager.h"

namespace matchtest {
namespace {

using Drovane::PlayerAI;

class PausableTable : public PenaltyTable {
public:
    PausableTable() {
        presetTwoPlayers(store);
        platform::audioState().volume = 1;
    }
    ~PausableTable() { platform::audioState().volume = 1; }

    Drovane::PauseManager& pause() { return *object("PauseManager").getComponent<Drovane::PauseManager>(); }
    std::vector<Vec3> positions(const Drovane::Team& team) {
        std::vector<Vec3> out;
        for (auto* u : team) out.push_back(u->transform().position());
        return out;
    }
    // The side's units stand in the formation (direction +1 side one, -1 side two).
    bool inFormation(const Drovane::Team& team, int formation, int direction) {
        for (std::size_t i = 0; i < team.size(); ++i) {
            Vec3 p = Drovane::FormationManager::getPositionInFormation(formation, static_cast<int>(i));
            p.x *= static_cast<float>(direction);
            if (!near(team[i]->transform().position(), p, 1e-3f)) return false;
        }
        return true;
    }
};

TEST(PauseOnTheTable, ClockTimersAndTheFlickInPlayStandStill) {
    PausableTable t;
    t.open();
    t.seconds(2);
    t.tapKey("P");
    const std::string clock = t.manager().remainingTime;
    const float bar = t.manager().p1TimeBarCurrentScale;
    t.seconds(30);
    EXPECT_EQ(t.manager().remainingTime, clock);
    EXPECT_FLOAT_EQ(t.manager().p1TimeBarCurrentScale, bar);
    EXPECT_TRUE(matchState().playersTurn);
    t.tapKey("P");
    t.seconds(2);
    EXPECT_LT(t.manager().p1TimeBarCurrentScale, bar);

    // A flick being played out: the turn waits for the game time that the pause holds back.
    t.flickToward(*matchState().playerTeam.at(3), t.ball().transform().position(), 2);
    ASSERT_TRUE(matchState().shootHappened);
    t.seconds(1);
    t.tapKey("P");
    const Vec3 ball = t.ball().transform().position();
    t.seconds(10);
    EXPECT_TRUE(matchState().shootHappened);
    EXPECT_TRUE(matchState().playersTurn);
    EXPECT_EQ(matchState().round, 1);
    EXPECT_TRUE(near(t.ball().transform().position(), ball, 1e-5f));
    t.tapKey("P");
    ASSERT_TRUE(t.runUntil([] { return matchState().opponentsTurn; }, 3));
}

TEST(PauseOnTheTable, AFormationMoveAfterAGoalStopsAndGoesOnWhereItStood) {
    PausableTable t;
    t.open();
    t.seconds(1.5);
    t.store.writeInt(keys::PlayerFormation, 2);  // lined up in 0, to take up 2 after the goal
    t.score(Table::kInSideTwoGoal);
    t.seconds(1.75 + 0.6);  // the banner, then part of the slide
    ASSERT_FALSE(t.inFormation(matchState().playerTeam, 0, 1));
    ASSERT_FALSE(t.inFormation(matchState().playerTeam, 2, 1));
    t.tapKey("P");
    const auto held = t.positions(matchState().playerTeam);
    t.seconds(5);
    const auto still = t.positions(matchState().playerTeam);
    for (std::size_t i = 0; i < held.size(); ++i) EXPECT_TRUE(near(still[i], held[i], 1e-5f)) << i;
    EXPECT_TRUE(matchState().goalHappened);
    t.tapKey("P");
    t.seconds(1.2);
    EXPECT_TRUE(t.inFormation(matchState().playerTeam, 2, 1));
}

TEST(FormationChange, ChosenInTheMatchAndTakenUpAfterTheNextGoal) {
    PausableTable t;
    t.store.writeInt(keys::shopItem(3), 1);
    t.store.writeInt(keys::shopItem(4), 1);
    t.open();
    t.seconds(1.5);
    t.touch("P1-newFormationButton");
    t.touch("FormationPlane/BtnFormation-04");
    t.touch("P2-newFormationButton");
    t.touch("FormationPlane/BtnFormation-05");
    t.touch("FormationPlane/BtnDone");
    EXPECT_EQ(t.store.readInt(keys::PlayerFormation), 3);
    EXPECT_EQ(t.store.readInt(keys::Player2Formation), 4);
    // Nothing moves until a goal.
    t.seconds(1);
    EXPECT_TRUE(t.inFormation(matchState().playerTeam, 0, 1));
    t.score(Table::kInSideOneGoal);
    t.seconds(1.75 + 1 / 0.6 + 0.1);
    EXPECT_TRUE(t.inFormation(matchState().playerTeam, 3, 1));
    EXPECT_TRUE(t.inFormation(matchState().player2Team, 4, -1));
}

TEST(FormationChange, AgainstTheComputerSideTwosButtonIsHidden) {
    PausableTable t;
    t.store.writeInt(keys::GameMode, 0);
    t.open();
    t.frames(1);
    EXPECT_FALSE(t.path("P2-newFormationButton").activeSelf());
    EXPECT_TRUE(t.path("P1-newFormationButton").activeSelf());
}

TEST(PauseOnTheTable, ContinueTournamentFromTheResultPage) {
    PausableTable t;
    t.store.writeInt(keys::GameMode, 0);
    t.store.writeInt(keys::IsTournament, 1);
    t.store.writeInt(keys::GameTime, 0);
    t.open();
    matchState().gameTimer = 1;  // the clock runs out at once
    ASSERT_TRUE(t.runUntil([] { return matchState().gameIsFinished; }, 200));
    t.frames(1);
    ASSERT_TRUE(t.path("GameStatusPlane/ContinueTournamentBtn").activeSelf());
    t.touch("GameStatusPlane/ContinueTournamentBtn");
    EXPECT_TRUE(t.scene().id() == "Tournament" || t.logged("scene: Tournament: no scene file", 0));
}

}  // namespace
}  // namespace matchtest
