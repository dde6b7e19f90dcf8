/*
 * Steers the ball through a match. Each update measures its speed, sets the drag from it and
 * counts attacks near a goal; each lateUpdate holds it on its plane and pushes it back towards the
 * table. Collisions start the post sound or the spin, and goal triggers pass the goal on to the
 * game manager. The waits and the spin run as sequences, each guarded by a flag so that it does
 * not overlap itself.
 */
#include "match/ball_manager.h"

#include "match/global_game_manager.h"
#include "match/match_state.h"
#include "platform/audio/audio.h"
#include "platform/audio/play_on_source.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/physics/physics.h"

namespace Drovane {

using platform::Vec3;

namespace {
// The playing area: beyond these the ball is pushed back, except into a goal mouth.
constexpr float kBottom = -9.8f, kTop = 7.8f, kEnd = 15.3f;
constexpr float kMouthLow = -4.7f, kMouthHigh = 2.7f;
constexpr float kPlaneZ = -0.5f;
}  // namespace

void BallManager::describe(platform::Fields& f) {
    f.field("ballHitPost", ballHitPost);
    f.field("threshold", threshold);
    f.field("rotationSpeed", rotationSpeed);
}

void BallManager::awake() {
    gameController = scene().findWithTag("GameController");
    playerGate = scene().findWithTag("playerGoalTrigger");
    opponentGate = scene().findWithTag("opponentGoalTrigger");
    body_ = gameObject().getComponent<platform::RigidBody>();
    canCheck = true;
}

void BallManager::update() {
    if (body_) {
        ballSpeed = body_->velocity().length();
        body_->setLinearDrag(ballSpeed < kSlowSpeed ? kSlowDrag : kRollingDrag);
    }
    const Vec3 at = transform().position();
    if (playerGate) distanceToPlayerGate = Vec3::distance(at, playerGate->transform().position());
    if (opponentGate) distanceToOpponentGate = Vec3::distance(at, opponentGate->transform().position());
    if (canCheck && !matchState().goalHappened) checkNearGoal();
}

void BallManager::checkNearGoal() {
    // An attack counts only in the attacking side's own turn, so a ball driven towards one's own
    // goal adds nothing.
    if (distanceToOpponentGate <= threshold && matchState().playersTurn) {
        platform::log("[LEFT] Shoot to goal happened!");
        ++matchState().playerShootToGate;
    } else if (distanceToPlayerGate <= threshold && matchState().opponentsTurn) {
        platform::log("[RIGHT] Shoot to goal happened!");
        ++matchState().opponentShootToGate;
    } else {
        // Nothing was counted, so the check stays armed for the next frame.
        return;
    }
    canCheck = false;
    // Without the five-second pause, a ball resting near the goal would be counted again on every
    // frame.
    startSequence(rearmCheck());
}

platform::Sequence BallManager::rearmCheck() {
    co_await platform::waitSeconds(5);
    canCheck = true;
}

void BallManager::lateUpdate() {
    const Vec3 p = transform().position();
    // Puts back any drift in depth, leaving x and y as the physics moved them.
    if (p.z != kPlaneZ) transform().setPosition({p.x, p.y, kPlaneZ});
    if (!body_) return;
    // At x = 15.5 a ball at y = 0 is in the mouth and may roll on, while one at y = 3 is pushed
    // back. These are forces, not clamps, so the ball can be past an edge for a while.
    const bool outsideMouth = p.y > kMouthHigh || p.y < kMouthLow;
    if (p.y < kBottom) body_->addForce({0, 1, 0});
    if (p.y > kTop) body_->addForce({0, -1, 0});
    if (p.x > kEnd && outsideMouth) body_->addForce({-1, 0, 0});
    if (p.x < -kEnd && outsideMouth) body_->addForce({1, 0, 0});
}

void BallManager::onCollisionEnter(const platform::Collision& collision) {
    if (!collision.gameObject) return;
    const std::string& tag = collision.gameObject->tag;
    if (tag == "gatePost") {
        playOnSource(gameObject().getComponent<platform::AudioSource>(), ballHitPost);
    } else if (tag == "Player" || tag == "Player_2" || tag == "Opponent") {
        // A strike during a running spin does not restart it; two spins at once would add up their
        // turns.
        if (!frFlag) startSequence(spin());
    }
}

platform::Sequence BallManager::spin() {
    frFlag = true;
    float t = 0;
    while (true) {
        if (matchState().goalHappened) break;
        // t grows by 0.4 a second, so a spin lasts about 2.5 seconds. With a rotation speed of 15,
        // halfway through it turns 7.5 degrees a frame about y and 2.5 about x and z.
        t += static_cast<float>(time().deltaTime) * 0.4f;
        const float fade = (1 - t) * static_cast<float>(rotationSpeed);
        transform().setLocalRotation(transform().localRotation() * platform::Quat::euler({fade / 3, fade, fade / 3}));
        co_await platform::nextFrame{};
        if (t >= 1) break;
    }
    frFlag = false;
}

void BallManager::onTriggerEnter(platform::Collider& other) {
    auto* manager = gameController ? gameController->getComponent<GlobalGameManager>() : nullptr;
    if (!manager) return;
    const std::string& tag = other.gameObject().tag;
    // The tag tells whose goal the ball entered, so the name passed on is that of the other side.
    if (tag == "opponentGoalTrigger") startSequence(manager->managePostGoal("Player"));
    else if (tag == "playerGoalTrigger") startSequence(manager->managePostGoal("Opponent"));
}

}  // namespace Drovane
