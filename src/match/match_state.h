#pragma once
// The class-wide state of the match: what the match manager, the flick control, the ball,
// the line-up, the computer opponent and the penalty scoreboard share. It outlives tables;
// creating a table resets what a new match needs. The member initialisers are the values a
// fresh run starts with, and resetClassWideState() puts a fresh MatchState in its place.
#include <string>

#include "platform/core/math.h"

namespace platform {
class Inspector;
}

namespace Drovane {

struct MatchState {
    static constexpr float kTurnWait = 3;
    static constexpr float kCrazyTurnWait = 1;

    std::string player1Name = "Player_1";
    std::string player2Name = "Player_2";
    std::string cpuName = "AI";
    platform::Vec3 penaltyKickStartPosition{0, -1, -0.5f};  // the kicker's spot
    platform::Vec3 penaltyKickGKPosition{13, -1, -0.5f};    // the goalkeeper's spot
    platform::Vec3 penaltyKickBallPosition{5, -1, -0.5f};   // the ball's spot
    platform::Vec3 playerDestination{};                     // side one's spot for the next kick
    platform::Vec3 AIDestination{};                         // side two's spot for the next kick
    int gameMode = 0;                                       // 0 against the computer, 1 two players
    bool isPenaltyKick = false;
    int round = 0;  // odd: side one moves next; even: side two
    float baseShootTime = 15;
    float maxDistance = 3;  // longest drag that still adds power
    bool playersTurn = false;
    bool opponentsTurn = false;
    float timeStepToAdvanceRound = kTurnWait;  // least time between a flick and the next turn
    bool goalHappened = false;
    bool shootHappened = false;
    bool gameIsFinished = false;
    int goalLimit = 10;   // a score above it ends the match
    float gameTimer = 0;  // match length, seconds
    int playerGoals = 0;
    int opponentGoals = 0;
    int playerPasses = 0, playerShoots = 0, playerShootToGate = 0;
    int opponentPasses = 0, opponentShoots = 0, opponentShootToGate = 0;
};

// The one instance.
MatchState& matchState();

// Lists the fields scripts, saved scenes and replays read by name ("GlobalGameManager.round"):
// the names stay as they are. Fields added by address are written back by a replay.
void inspectMatchState(platform::Inspector& inspector);

}  // namespace Drovane
