/*
 * Runs a shoot-out by the round number in the shared match state. update opens only the goal the
 * current kicker aims at, and updateResultArray, to be started once per kick, moves the round on,
 * stores the result, repaints the lamps and, after the last kick, ends the match. awake resets the
 * round and the results, so it has to run before the first kick.
 */
#include "match/penalty_controller.h"

#include "match/global_game_manager.h"
#include "match/match_state.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/physics/physics.h"
#include "platform/ui/render.h"

namespace Drovane {

namespace {
constexpr std::size_t kIdle = 0, kGoal = 1, kMiss = 2;

// Switches only components whose type is exactly Collider; the trigger object and its other
// components are left as they are.
void setTrigger(platform::GameObject* trigger, bool on) {
    if (!trigger) return;
    for (auto& c : trigger->components())
        if (c->type() == typeid(platform::Collider)) c->setEnabled(on);
}
}  // namespace

void PenaltyController::describe(platform::Fields& f) {
    f.field("player1Lights", player1Lights);
    f.field("player2Lights", player2Lights);
    f.field("resultMat", resultMat);
    f.field("playerGoalTrigger", playerGoalTrigger);
    f.field("opponentGoalTrigger", opponentGoalTrigger);
}

void PenaltyController::awake() {
    matchState().penaltyRound = 1;
    platform::log("Penalty Round: " + std::to_string(matchState().penaltyRound));
    matchState().p1ResultArray.clear();
    matchState().p2ResultArray.clear();
    for (std::size_t i = 0; i < player1Lights.size(); ++i) {
        paint(player1Lights[i], kIdle);
        if (i < player2Lights.size()) paint(player2Lights[i], kIdle);
    }
}

void PenaltyController::update() {
    const bool humanKicks = matchState().penaltyRound % 2 != 0;
    setTrigger(playerGoalTrigger, !humanKicks);
    setTrigger(opponentGoalTrigger, humanKicks);
}

platform::Sequence PenaltyController::updateResultArray(std::string player, int result) {
    ++matchState().penaltyRound;
    platform::log("Penalty Round: " + std::to_string(matchState().penaltyRound));
    if (player == "Player")
        matchState().p1ResultArray.push_back(result);
    else if (player == "Player_2" || player == "Opponent")
        matchState().p2ResultArray.push_back(result);
    paintLamps();
    // Counting starts at 1 and has already moved on here: after the ninth result the round is 10
    // and play continues, after the tenth it is 11 and the match ends.
    if (matchState().penaltyRound <= kKicks) co_return;

    co_await platform::waitSeconds(kEndDelaySeconds);
    matchState().gameIsFinished = true;
    if (auto* gm = gameObject().getComponent<GlobalGameManager>()) gm->manageGameFinishState();
}

void PenaltyController::paintLamps() {
    auto paintRow = [this](const std::vector<platform::GameObject*>& lamps, const std::vector<int>& results) {
        // The row is repainted whole from the stored results; a result other than 1 shows as a
        // miss, and results beyond the last lamp are not shown.
        for (std::size_t i = 0; i < results.size() && i < lamps.size(); ++i)
            paint(lamps[i], results[i] == 1 ? kGoal : kMiss);
    };
    paintRow(player1Lights, matchState().p1ResultArray);
    paintRow(player2Lights, matchState().p2ResultArray);
}

void PenaltyController::paint(platform::GameObject* lamp, std::size_t material) {
    if (!lamp || material >= resultMat.size()) return;
    if (auto* look = lamp->getComponentInChildren<platform::Renderer>()) look->material.ref = resultMat[material];
}

}  // namespace Drovane
