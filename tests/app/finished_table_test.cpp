// What a player's hands can still do to a match that is over, and to a turn that is not
// theirs yet: a finished match answers only the result page's buttons, and a press held
// across the turn change does not flick.
#include "match/match_state.h"
#include "match/pause_manager.h"
#include "match/player_ai.h"
#include "match/player_controller.h"
#include "match_table.h"
#include "platform/ui/render.h"

namespace matchtest {
namespace {

using Drovane::PauseManager;
using Drovane::PlayerAI;

// A two-player match that the clock has just ended.
void finishMatch(Table& t) {
    presetTwoPlayers(t.store);
    t.open();
    t.seconds(1.1);
    matchState().gameTimer = 2;
    t.secondsUntil([] { return matchState().gameIsFinished; }, 3);
    ASSERT_TRUE(t.log.contains("GAME IS FINISHED."));
}

bool flicked(Table& t) {
    for (auto& l : t.log.lines())
        if (l.rfind("shoot power: ", 0) == 0) return true;
    return false;
}

std::vector<Vec3> unitPositions() {
    std::vector<Vec3> at;
    for (auto* team : {&matchState().playerTeam, &matchState().player2Team})
        for (auto* unit : *team) at.push_back(unit->transform().position());
    return at;
}

TEST(FinishedMatch, FlicksPauseAndRestartKeysChangeNothing) {
    struct Try {
        const char* what;
        std::function<void(Table&)> act;
    };
    const Try tries[] = {
        {"flick side one", [](Table& t) { t.flickToward(*matchState().playerTeam[3], {0, 0, -0.5f}, 2); }},
        {"flick side two", [](Table& t) { t.flickToward(*matchState().player2Team[3], {0, 0, -0.5f}, 2); }},
        {"P", [](Table& t) { t.tapKey("P"); }},
        {"Escape", [](Table& t) { t.tapKey("Escape"); }},
        {"R", [](Table& t) { t.tapKey("R"); }},
        {"pause button", [](Table& t) { t.touch("PauseBtn"); }},
    };
    for (const Try& attempt : tries) {
        SCOPED_TRACE(attempt.what);
        Table t;
        finishMatch(t);
        const auto before = unitPositions();
        const std::size_t lines = t.log.lines().size();
        attempt.act(t);
        t.seconds(1);
        EXPECT_EQ(unitPositions(), before);
        EXPECT_EQ(t.engine.time().timeScale, 1);
        EXPECT_FALSE(t.path("PausePlane").activeSelf());
        EXPECT_TRUE(t.path("GameStatusPlane").activeSelf());
        EXPECT_EQ(t.scene().id(), "Game");
        for (std::size_t i = lines; i < t.log.lines().size(); ++i) {
            EXPECT_EQ(t.log.lines()[i].find("shoot power"), std::string::npos);
            EXPECT_NE(t.log.lines()[i], "Game is Paused...");
        }
    }
}

TEST(FinishedMatch, TheResultPagesButtonsStillAct) {
    Table t;
    finishMatch(t);
    t.touch("GameStatusPlane/MenuBtn");
    bool asked = t.scene().id() == "Menu";
    for (auto& l : t.log.lines()) asked = asked || l.rfind("scene: Menu", 0) == 0;
    EXPECT_TRUE(asked);
}

TEST(FinishedMatch, APullBegunBeforeTheWhistleIsNotLetGoAsAFlick) {
    Table t;
    presetTwoPlayers(t.store);
    t.open();
    t.seconds(1.1);
    auto& unit = *matchState().playerTeam[3];
    const Vec3 at = unit.transform().position();
    t.press(unit);
    t.pull(at - Vec3{0, 2, 0});
    matchState().gameTimer = static_cast<float>(t.engine.time().timeSinceLevelLoad) + 0.05f;
    t.secondsUntil([] { return matchState().gameIsFinished; }, 1);
    t.release();
    t.frames(5);
    EXPECT_FALSE(flicked(t));
    EXPECT_EQ(unit.getComponent<platform::RigidBody>()->velocity().length(), 0);
}

TEST(TurnChange, APressHeldAcrossTheTurnChangeDoesNotFlick) {
    Table t;
    presetTwoPlayers(t.store);
    t.open();
    t.seconds(1.1);
    auto& unit = *matchState().player2Team[3];  // side two waits while side one's turn runs out
    const Vec3 at = unit.transform().position();
    t.press(unit);
    t.pull(at - Vec3{0, 2, 0});
    t.manager().setNewRound(1);  // side one's time is up: side two's turn opens under the held press
    ASSERT_TRUE(matchState().opponentsTurn);
    t.pull(at - Vec3{0, 2.5f, 0});
    EXPECT_FALSE(t.path("PowerRing/Fill").getComponent<platform::Renderer>()->enabled());
    t.release();
    t.frames(5);
    EXPECT_FALSE(flicked(t));
    EXPECT_TRUE(matchState().canShoot);
    EXPECT_EQ(unit.getComponent<platform::RigidBody>()->velocity().length(), 0);

    // A press begun in the side's own turn flicks as ever.
    t.flick(unit, at - Vec3{0, 2, 0});
    EXPECT_TRUE(flicked(t));
}

}  // namespace
}  // namespace matchtest
