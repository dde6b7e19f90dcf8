/*
 * Fills the registry with ten component classes in one flat run of add() calls, each class paired
 * with a string spelled exactly like its name. Nothing is created here and no state is kept. The
 * string is separate from the type, so renaming a class leaves its registered name as it was.
 */
#include "match/register_extras.h"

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
#include "platform/core/registry.h"

namespace Drovane {

void registerOpponentAndPenaltyComponents(platform::ComponentRegistry& r) {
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
}

}  // namespace Drovane
