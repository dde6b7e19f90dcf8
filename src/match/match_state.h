#pragma once
// The class-wide state of the match: what the match manager, the flick control, the ball,
// the line-up, the computer opponent, the penalty scoreboard, the in-match formation page and
// the hit sound share. It outlives tables; creating a table resets what a new match needs.
// The member initialisers are the values a fresh run starts with, and resetClassWideState()
// puts a fresh MatchState in its place.
#include <array>
#include <string>
#include <vector>

#include "match/unit_moves.h"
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

    // The line-up: the sides as lined up by the current table, units in tag-search order.
    Team playerTeam;
    int playerFormation = 0;
    int playerFlag = 0;
    Team player2Team;  // two-player tables only
    int player2Formation = 0;
    int player2Flag = 0;
    Team opponentTeam;  // the computer's units

    // The flick control: a human unit may be flicked now; one flick clears it until the
    // next turn opens.
    bool canShoot = false;
    // The computer's side: armed by each turn opening that gives the computer the move, and
    // on crazy tables, whether it may start its next move.
    bool opponentCanShoot = true;
    bool canPerformCrazyMove = true;

    // The penalty scoreboard.
    int penaltyRound = 1;  // the round being played, 1-10; 11 once the tenth kick is in
    std::vector<int> p1ResultArray;  // the human's kicks: 1 goal, 0 miss
    std::vector<int> p2ResultArray;  // the computer's kicks

    int formationChangeRequestID = 1;  // the in-match formation page: 1 side one opened it, 2 side two
    // Each side's formations its page lists, as formationsOpenTo gave them on the device that
    // plays the side (an online match's), or -1: this device's store (every table of its own).
    std::array<int, 2> formationsOpenToSide{-1, -1};
    // The table about to wake is played online, in step with another device; the table takes
    // it as it wakes (PauseManager), so the next one is this device's own unless set again.
    bool nextTableOnline = false;
    double lastHitAt = -1;             // game time of the last unit hit heard, on any unit
};

// The one instance.
MatchState& matchState();

// Lists the fields scripts, saved scenes and replays read by name ("GlobalGameManager.round"):
// the names stay as they are. Fields added by address are written back by a replay.
void inspectMatchState(platform::Inspector& inspector);

}  // namespace Drovane
