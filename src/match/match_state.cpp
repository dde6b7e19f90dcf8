#include "match/match_state.h"

#include "platform/core/class_state.h"
#include "platform/core/inspect.h"
#include "platform/core/text_form.h"

namespace Drovane {

namespace {
platform::ClassWide<MatchState> state;
}  // namespace

MatchState& matchState() { return state.value; }

void inspectMatchState(platform::Inspector& in) {
    MatchState& s = matchState();
    // A spot reads as text and is not written back.
    auto spot = [&](std::string name, const platform::Vec3* v) {
        in.add(std::move(name), [v] { return platform::InspectValue{platform::textForm(*v)}; });
    };
    in.add("GlobalGameManager.player1Name", &s.player1Name);
    in.add("GlobalGameManager.player2Name", &s.player2Name);
    in.add("GlobalGameManager.cpuName", &s.cpuName);
    spot("GlobalGameManager.penaltyKickStartPosition", &s.penaltyKickStartPosition);
    spot("GlobalGameManager.penaltyKickGKPosition", &s.penaltyKickGKPosition);
    spot("GlobalGameManager.penaltyKickBallPosition", &s.penaltyKickBallPosition);
    spot("GlobalGameManager.playerDestination", &s.playerDestination);
    spot("GlobalGameManager.AIDestination", &s.AIDestination);
    in.add("GlobalGameManager.gameMode", &s.gameMode);
    in.add("GlobalGameManager.isPenaltyKick", &s.isPenaltyKick);
    in.add("GlobalGameManager.round", &s.round);
    in.add("GlobalGameManager.baseShootTime", &s.baseShootTime);
    in.add("GlobalGameManager.maxDistance", &s.maxDistance);
    in.add("GlobalGameManager.playersTurn", &s.playersTurn);
    in.add("GlobalGameManager.opponentsTurn", &s.opponentsTurn);
    in.add("GlobalGameManager.timeStepToAdvanceRound", &s.timeStepToAdvanceRound);
    in.add("GlobalGameManager.goalHappened", &s.goalHappened);
    in.add("GlobalGameManager.shootHappened", &s.shootHappened);
    in.add("GlobalGameManager.gameIsFinished", &s.gameIsFinished);
    in.add("GlobalGameManager.goalLimit", &s.goalLimit);
    in.add("GlobalGameManager.gameTimer", &s.gameTimer);
    in.add("GlobalGameManager.playerGoals", &s.playerGoals);
    in.add("GlobalGameManager.opponentGoals", &s.opponentGoals);
    in.add("GlobalGameManager.playerPasses", &s.playerPasses);
    in.add("GlobalGameManager.playerShoots", &s.playerShoots);
    in.add("GlobalGameManager.playerShootToGate", &s.playerShootToGate);
    in.add("GlobalGameManager.opponentPasses", &s.opponentPasses);
    in.add("GlobalGameManager.opponentShoots", &s.opponentShoots);
    in.add("GlobalGameManager.opponentShootToGate", &s.opponentShootToGate);
}

}  // namespace Drovane
