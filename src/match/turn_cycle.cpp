// Opening turns, the turn timers and the penalty spots.
#include "match/global_game_manager.h"
#include "match/match_state.h"
#include "match/player_controller.h"
#include "match/side_hooks.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/text_form.h"
#include "platform/core/time.h"

namespace Drovane {

// Opens the turn the round number calls for: odd for side one, even for side two. The turn and
// shoot flags are all set afresh, so it can follow a flick or a timeout alike, but a finished
// match or a goal leaves everything as it is.
void GlobalGameManager::roundTurnManager() {
    if (matchState().gameIsFinished || matchState().goalHappened) return;
    matchState().shootHappened = false;
    if (!matchState().isPenaltyKick) {
        fillTimeBar(1);
        fillTimeBar(2);
    }
    const bool one = matchState().round % 2 != 0;
    matchState().playersTurn = one;
    matchState().opponentsTurn = !one;
    matchState().canShoot = one;
    matchState().opponentCanShoot = !one;
    // Both human sides flick through the same control; the turn flags pick whose units answer.
    if (matchState().gameMode == 1) matchState().canShoot = true;
    // Comes last because it overrides the one-sided flags set above.
    if (crazyTable())
        matchState().playersTurn = matchState().opponentsTurn = matchState().canShoot =
            matchState().opponentCanShoot = true;
}

void GlobalGameManager::setTimeBarScale(platform::GameObject* bar, float xScale) {
    if (!bar) return;
    const platform::Vec3 s = bar->transform().localScale();
    bar->transform().setLocalScale({xScale, s.y, s.z});
}

// Drains the bar of the side to move and holds the other full. A bar that runs out is caught at
// the top of a later call, not in the one that emptied it, and starts a new round. With both turn
// flags true, only side one's bar drains.
void GlobalGameManager::updateTimeBars() {
    if (matchState().gameIsFinished || matchState().goalHappened || matchState().shootHappened) return;
    if (p1TimeBarCurrentScale <= 0) {
        p1TimeBarCurrentScale = 0;
        setNewRound(1);
        return;
    }
    if (p2TimeBarCurrentScale <= 0) {
        p2TimeBarCurrentScale = 0;
        setNewRound(2);
        return;
    }
    const auto dt = static_cast<float>(time().deltaTime);
    if (matchState().playersTurn) {
        // With a 20 s turn, a 0.5 s frame takes off 0.025, so a bar starting at 1 empties in 20 s.
        p1TimeBarCurrentScale -= dt / p1ShootTime;
        setTimeBarScale(p1TimeBar, p1TimeBarCurrentScale);
        fillTimeBar(2);
    } else {
        p2TimeBarCurrentScale -= dt / p2ShootTime;
        setTimeBarScale(p2TimeBar, p2TimeBarCurrentScale);
        fillTimeBar(1);
    }
}

void GlobalGameManager::fillTimeBar(int _ID) {
    if (_ID == 1) {
        p1TimeBarCurrentScale = p1TimeBarInitScale;
        if (p1TimeBar) p1TimeBar->transform().setLocalScale({1, 1, 1});
    } else {
        p2TimeBarCurrentScale = p2TimeBarInitScale;
        if (p2TimeBar) p2TimeBar->transform().setLocalScale({1, 1, 1});
    }
}

// _ID is the side whose turn has ended: 1 gives round 2 and so side two's turn, 2 gives round 1.
// Another value reopens the current round.
void GlobalGameManager::setNewRound(int _ID) {
    if (_ID == 2) matchState().round = 1;
    else if (_ID == 1) matchState().round = 2;
    roundTurnManager();
}

// Uses the same odd-round rule as roundTurnManager, so the round must be set before this is
// called.
void GlobalGameManager::setDestinationForPenaltyMode() {
    const bool sideOneKicks = matchState().round % 2 != 0;
    matchState().playerDestination =
        sideOneKicks ? matchState().penaltyKickStartPosition : matchState().penaltyKickGKPosition;
    matchState().AIDestination =
        sideOneKicks ? matchState().penaltyKickGKPosition : matchState().penaltyKickStartPosition;
    platform::log("playerDestination: " + platform::textForm(matchState().playerDestination) +
                  " - & AIDestination: " + platform::textForm(matchState().AIDestination));
}

}  // namespace Drovane
