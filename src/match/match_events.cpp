// What follows a flick and a goal.
#include "match/global_game_manager.h"
#include "match/match_state.h"
#include "match/player_ai.h"
#include "match/side_hooks.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/physics/physics.h"
#include "platform/ui/render.h"
#include "store/keys.h"
#include "store/settings_store.h"
#include "teams/formation_manager.h"

namespace Drovane {

using platform::Sequence;
using platform::Vec3;

namespace {
void setTrail(platform::GameObject* ball, bool on) {
    if (!ball) return;
    if (auto* trail = ball->getComponent<platform::Trail>()) trail->setEnabled(on);
}
}  // namespace

PlayerAI* GlobalGameManager::lineUpComponent() const {
    return playerAIController ? playerAIController->getComponent<PlayerAI>() : nullptr;
}

void GlobalGameManager::resetBall(Vec3 spot) {
    if (!ball) return;
    // The trail goes off before the ball jumps, or it would draw a streak across the table to the
    // new spot.
    setTrail(ball, false);
    if (auto* body = ball->getComponent<platform::RigidBody>()) {
        body->setVelocity({});
        body->setAngularVelocity(0);
    }
    ball->transform().setPosition(spot);
}

// Waits out the time after a flick, then hands the turn to the other side. With
// timeStepToAdvanceRound at 3, roundTurnManager runs about 3.5 seconds after the start, counting
// the half second at the end. A goal seen during the wait ends this sequence, as managePostGoal
// then sets round and opens the turn itself.
Sequence GlobalGameManager::managePostShoot(std::string _shootBy) {
    matchState().shootHappened = true;
    float t = 0;
    while (t < matchState().timeStepToAdvanceRound) {
        t += static_cast<float>(time().deltaTime);
        // From a goal on, the goal sequence hands the turn on. The final whistle does not end
        // the wait: the turn is still handed on, though no turn opens any more.
        if (matchState().goalHappened) co_return;
        co_await platform::nextFrame{};
    }
    // An even round belongs to side two, so a flick by "Player" gives 2. A name outside these
    // three leaves round alone.
    if (_shootBy == "Player") matchState().round = 2;
    else if (_shootBy == "Player_2" || _shootBy == "Opponent") matchState().round = 1;

    if (matchState().isPenaltyKick) {
        if (auto* board = findPart<PenaltyScoreboard>(&gameObject())) startSequence(board->updateResultArray(_shootBy, 0));
        // Comes before the moves below, as they are handed the destinations for the next kick.
        setDestinationForPenaltyMode();
        if (auto* lineUp = lineUpComponent())
            startSequence(lineUp->goToPosition(matchState().playerTeam, matchState().playerDestination, 1));
        if (matchState().gameMode != 1)
            if (auto* computer = findPart<ComputerSide>(opponentAIController))
                startSequence(computer->goToPosition(matchState().AIDestination, 1));
        resetBall(matchState().penaltyKickBallPosition);
    }
    co_await platform::waitSeconds(0.5);
    roundTurnManager();
}

// Counts the goal, shows the banner, lines the sides up and then ends the match or opens the next
// turn. goalHappened is the lock for the whole run: it turns away a second goal and stops
// managePostShoot, and is cleared only after the line-up, if the goal limit is not passed. With a
// banner the run takes about 4.75 seconds: 0.5 in, 0.75 held, 0.5 out, then waits of 1 and 2.
Sequence GlobalGameManager::managePostGoal(std::string _goalBy) {
    // A ball still rolling into a goal after the final whistle does not count.
    if (matchState().goalHappened || matchState().gameIsFinished) co_return;
    matchState().goalHappened = true;
    matchState().shootHappened = false;

    if (_goalBy == "Player") {
        ++matchState().playerGoals;
        matchState().round = 2;
    } else if (_goalBy == "Opponent") {
        ++matchState().opponentGoals;
        matchState().round = 1;
    }

    if (!goalSfx.empty()) playSfx(goalSfx[static_cast<std::size_t>(random().range(0, static_cast<int>(goalSfx.size())))]);
    if (audio_ && !goalHappenedSfx.empty())
        audio_->playOneShot(
            goalHappenedSfx[static_cast<std::size_t>(random().range(0, static_cast<int>(goalHappenedSfx.size())))], 1);

    if (goalPlane) {
        platform::GameObject& banner =
            scene().instantiate(*goalPlane, {30, 0, -2}, platform::Quat::euler({0, 180, 0}));
        banner.setActive(true);
        constexpr float kSpeed = 2;
        float t = 0;
        do {
            t += static_cast<float>(time().deltaTime) * kSpeed;
            // Slides in from x = 30 to 0; halfway, at t = 0.5, smoothStep gives 0.5 and x is 15.
            banner.transform().setPosition({30 * (1 - platform::smoothStep(t)), 0, -2});
            co_await platform::nextFrame{};
        } while (t < 1);
        co_await platform::waitSeconds(0.75);
        t = 0;
        do {
            t += static_cast<float>(time().deltaTime) * kSpeed;
            banner.transform().setPosition({-30 * platform::smoothStep(t), 0, -2});
            co_await platform::nextFrame{};
        } while (t < 1);
        scene().destroy(banner, 1.5);
    }

    if (matchState().isPenaltyKick) {
        setDestinationForPenaltyMode();
        if (auto* board = findPart<PenaltyScoreboard>(&gameObject())) startSequence(board->updateResultArray(_goalBy, 1));
    }
    lineUpAfterGoal();
    resetBall(matchState().isPenaltyKick ? matchState().penaltyKickBallPosition : ballStartingPosition);

    co_await platform::waitSeconds(1);
    // The trail comes back a second after the ball was put down, so the jump does not show in it.
    setTrail(ball, true);
    co_await platform::waitSeconds(2);

    // Above the limit, not at it: with 10, the eleventh goal ends the match. goalHappened then
    // stays true, so this method counts no further goal.
    if (matchState().playerGoals > matchState().goalLimit || matchState().opponentGoals > matchState().goalLimit) {
        if (matchState().gameIsFinished) co_return;  // the clock ended the match during the sequence
        matchState().gameIsFinished = true;
        manageGameFinishState();
    } else {
        matchState().goalHappened = false;
        // After the final whistle the sequence ends without a turn or a kick-off whistle.
        if (matchState().gameIsFinished) co_return;
        roundTurnManager();
        playSfx(startWistle);
    }
}

// Reads the human sides' formations from the store at this moment, which is how a choice saved by
// IngameFormation during play takes effect.
void GlobalGameManager::lineUpAfterGoal() {
    const SettingsStore& s = store();
    if (auto* lineUp = lineUpComponent()) {
        if (matchState().isPenaltyKick)
            startSequence(lineUp->goToPosition(matchState().playerTeam, matchState().playerDestination, 1));
        else
            startSequence(lineUp->changeFormation(matchState().playerTeam, s.readInt(keys::PlayerFormation), 0.6f, 1));
        if (matchState().gameMode == 1) {
            startSequence(
                lineUp->changeFormation(matchState().player2Team, s.readInt(keys::Player2Formation), 0.6f, -1));
            return;
        }
    }
    // Also reached in a two-player match without a line-up component, where no computer side is to
    // be moved.
    if (matchState().gameMode == 1) return;
    auto* computer = findPart<ComputerSide>(opponentAIController);
    if (!computer) return;
    // Outside penalties the computer draws from all formations, without asking which are unlocked.
    if (matchState().isPenaltyKick)
        startSequence(computer->goToPosition(matchState().AIDestination, 1));
    else
        startSequence(computer->changeFormation(random().range(0, FormationManager::formations), 0.6f));
}

}  // namespace Drovane
