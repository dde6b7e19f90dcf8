/*
 * Enters the match's components in the registry under strings that repeat their class names,
 * lower-case first letters included, and gives the inspector the match state and the formations.
 * The opponent, penalty and table-feel components are left to two helper functions, so a single
 * call covers them too.
 */
#include "match/register.h"

#include "match/ball_manager.h"
#include "match/global_game_manager.h"
#include "match/match_state.h"
#include "match/mouse_follow.h"
#include "match/player_ai.h"
#include "match/player_collider_manager.h"
#include "match/player_controller.h"
#include "match/register_extras.h"
#include "match/register_feel.h"
#include "match/side_two_pointer.h"
#include "platform/core/inspect.h"
#include "platform/core/registry.h"
#include "teams/formation_manager.h"

namespace Drovane {

void registerMatchComponents(platform::ComponentRegistry& registry, platform::Inspector& inspector) {
    registry.add<GlobalGameManager>("GlobalGameManager");
    registry.add<PlayerAI>("PlayerAI");
    registry.add<playerController>("playerController");
    registry.add<playerColliderManager>("playerColliderManager");
    registry.add<mouseFollow>("mouseFollow");
    registry.add<SideTwoPointer>("SideTwoPointer");
    registry.add<BallManager>("BallManager");
    registerOpponentAndPenaltyComponents(registry);
    registerTableFeelComponents(registry);

    inspectMatchState(inspector);
    // Handed over by address, not as a value.
    inspector.add("FormationManager.formations", &FormationManager::formations);
}

}  // namespace Drovane
