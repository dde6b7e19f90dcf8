#include "match/register_extras.h"

#include <sstream>
#include <string>
#include <vector>

#include "match/game_summary_manager.h"
#include "match/goal_keeper_controller.h"
#include "match/goal_replay.h"
#include "match/hit_sound.h"
#include "match/ingame_formation.h"
#include "match/opponent_ai.h"
#include "match/opponent_unit_controller.h"
#include "match/pause_manager.h"
#include "match/penalty_controller.h"
#include "match/rotator.h"
#include "match/soccer_field_bg_controller.h"
#include "platform/core/inspect.h"
#include "platform/core/registry.h"

namespace Drovane {

namespace {
// "1 0 1": the kicks of one side in order.
std::string joined(const std::vector<int>& results) {
    std::string out;
    for (int r : results) {
        if (!out.empty()) out += ' ';
        out += std::to_string(r);
    }
    return out;
}

// Reads "1 0 1" back into results; false, leaving them, for any other text.
bool split(const platform::InspectValue& v, std::vector<int>& results) {
    auto* text = std::get_if<std::string>(&v);
    if (!text) return false;
    std::vector<int> read;
    std::istringstream in(*text);
    for (std::string word; in >> word;) {
        if (word != "0" && word != "1") return false;
        read.push_back(word == "1");
    }
    results = std::move(read);
    return true;
}

void addResults(platform::Inspector& in, const std::string& name, std::vector<int>& results) {
    in.add(
        name, [&results] { return platform::InspectValue{joined(results)}; },
        [&results](const platform::InspectValue& v) { return split(v, results); });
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
    addResults(in, "PenaltyController.p1ResultArray", PenaltyController::p1ResultArray);
    addResults(in, "PenaltyController.p2ResultArray", PenaltyController::p2ResultArray);
    in.add("HitSound.lastHitAt", &HitSound::lastHitAt);
    in.add("IngameFormation.formationChangeRequestID", &IngameFormation::formationChangeRequestID);
}

}  // namespace Drovane
