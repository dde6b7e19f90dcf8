/*
 * Registers the computer's side, the penalty, pause and replay components and some further table
 * components, then publishes the penalty score and the pending formation request. The result lists
 * go out as text built by joined(), while the single numbers are given by address.
 */
#include "match/register_extras.h"

#include <string>
#include <vector>

#include "match/game_summary_manager.h"
#include "match/goal_keeper_controller.h"
#include "match/ingame_formation.h"
#include "match/opponent_ai.h"
#include "match/opponent_unit_controller.h"
#include "match/goal_replay.h"
#include "match/pause_manager.h"
#include "match/penalty_controller.h"
#include "match/rotator.h"
#include "match/soccer_field_bg_controller.h"
#include "platform/inspect.h"
#include "platform/registry.h"

namespace Drovane {

namespace {
// "1 0 1": the kicks of one side in order.
std::string joined(const std::vector<int>& results) {
    std::string out;
    for (int r : results) {
        // The space goes in only once something is written, so the text neither starts nor ends
        // with one, and an empty list gives an empty string.
        if (!out.empty()) out += ' ';
        out += std::to_string(r);
    }
    return out;
}
}  // namespace

void registerOpponentAndPenaltyComponents(platform::ComponentRegistry& r, platform::Inspector& in) {
    r.add<OpponentAI>("OpponentAI");
    r.add<OpponentUnitController>("OpponentUnitController");
    r.add<PenaltyController>("PenaltyController");
    r.add<GoalKeeperController>("GoalKeeperController");
    r.add<PauseManager>("PauseManager");
    r.add<GoalReplay>("GoalReplay");
    r.add<IngameFormation>("IngameFormation");
    r.add<GameSummaryManager>("GameSummaryManager");
    r.add<SoccerFieldBgController>("SoccerFieldBgController");
    r.add<Rotator>("Rotator");

    in.add("PenaltyController.penaltyRound", &PenaltyController::penaltyRound);
    // The list is read inside the function, so each call shows the kicks taken so far rather than
    // those at registration.
    in.add("PenaltyController.p1ResultArray", [] { return platform::InspectValue{joined(PenaltyController::p1ResultArray)}; });
    in.add("PenaltyController.p2ResultArray", [] { return platform::InspectValue{joined(PenaltyController::p2ResultArray)}; });
    in.add("IngameFormation.formationChangeRequestID", &IngameFormation::formationChangeRequestID);
}

}  // namespace Drovane
