#include "match/register.h"

#include "match/ball_manager.h"
#include "match/global_game_manager.h"
#include "match/mouse_follow.h"
#include "match/player_ai.h"
#include "match/player_collider_manager.h"
#include "match/player_controller.h"
#include "match/register_extras.h"
#include "match/register_feel.h"
#include "match/side_hooks.h"
#include "platform/core/inspect.h"
#include "platform/core/registry.h"
#include "platform/core/text_form.h"
#include "teams/formation_manager.h"

namespace Drovane {

namespace {

void inspectMatchState(platform::Inspector& in) {
    using G = GlobalGameManager;
    const std::string g = "GlobalGameManager.";
    in.add(g + "player1Name", &G::player1Name);
    in.add(g + "player2Name", &G::player2Name);
    in.add(g + "cpuName", &G::cpuName);
    auto vec = [&](const std::string& name, const platform::Vec3* v) {
        in.add(g + name, [v] { return platform::InspectValue{platform::textForm(*v)}; });
    };
    vec("penaltyKickStartPosition", &G::penaltyKickStartPosition);
    vec("penaltyKickGKPosition", &G::penaltyKickGKPosition);
    vec("penaltyKickBallPosition", &G::penaltyKickBallPosition);
    vec("playerDestination", &G::playerDestination);
    vec("AIDestination", &G::AIDestination);
    in.add(g + "gameMode", &G::gameMode);
    in.add(g + "isPenaltyKick", &G::isPenaltyKick);
    in.add(g + "round", &G::round);
    in.add(g + "baseShootTime", &G::baseShootTime);
    in.add(g + "maxDistance", &G::maxDistance);
    in.add(g + "playersTurn", &G::playersTurn);
    in.add(g + "opponentsTurn", &G::opponentsTurn);
    in.add(g + "timeStepToAdvanceRound", &G::timeStepToAdvanceRound);
    in.add(g + "goalHappened", &G::goalHappened);
    in.add(g + "shootHappened", &G::shootHappened);
    in.add(g + "gameIsFinished", &G::gameIsFinished);
    in.add(g + "goalLimit", &G::goalLimit);
    in.add(g + "gameTimer", &G::gameTimer);
    in.add(g + "playerGoals", &G::playerGoals);
    in.add(g + "opponentGoals", &G::opponentGoals);
    in.add(g + "playerPasses", &G::playerPasses);
    in.add(g + "playerShoots", &G::playerShoots);
    in.add(g + "playerShootToGate", &G::playerShootToGate);
    in.add(g + "opponentPasses", &G::opponentPasses);
    in.add(g + "opponentShoots", &G::opponentShoots);
    in.add(g + "opponentShootToGate", &G::opponentShootToGate);
}

}  // namespace

void registerMatchComponents(platform::ComponentRegistry& registry, platform::Inspector& inspector) {
    registry.add<GlobalGameManager>("GlobalGameManager");
    registry.add<PlayerAI>("PlayerAI");
    registry.add<playerController>("playerController");
    registry.add<playerColliderManager>("playerColliderManager");
    registry.add<mouseFollow>("mouseFollow");
    registry.add<BallManager>("BallManager");
    registerOpponentAndPenaltyComponents(registry, inspector);
    registerTableFeelComponents(registry);

    inspectMatchState(inspector);
    inspector.add("playerController.canShoot", &playerController::canShoot);
    inspector.add("PlayerAI.playerFormation", &PlayerAI::playerFormation);
    inspector.add("PlayerAI.playerFlag", &PlayerAI::playerFlag);
    inspector.add("PlayerAI.player2Formation", &PlayerAI::player2Formation);
    inspector.add("PlayerAI.player2Flag", &PlayerAI::player2Flag);
    inspector.add("OpponentAI.opponentCanShoot", &ComputerSide::opponentCanShoot);
    inspector.add("OpponentAI.canPerformCrazyMove", &ComputerSide::canPerformCrazyMove);
    inspector.add("FormationManager.formations", &FormationManager::formations);
}

}  // namespace Drovane
