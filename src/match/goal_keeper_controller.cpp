/*
 * Moves the keeper of a penalty table, either by itself or under the player's finger. update()
 * works out the unit's role each frame and starts a sweep or looks for a press on the unit. Both
 * motions are sequences that test the role and the match state again on every frame, so a change
 * of either ends them. canMove and dragging_ act as locks that keep a second sweep or drag from
 * starting over a running one.
 */
#include "match/goal_keeper_controller.h"

#include <cmath>

#include "match/global_game_manager.h"
#include "match/match_state.h"
#include "match/pause_screen_ray.h"
#include "match/penalty_controller.h"
#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/core/text_form.h"
#include "platform/ui/camera.h"

namespace Drovane {

using platform::Sequence;
using platform::Vec2;
using platform::Vec3;

void GoalKeeperController::describe(platform::Fields& f) {
    f.field("moveSpeed", moveSpeed);
    f.field("startDelay", startDelay);
}

void GoalKeeperController::awake() {
    penaltyHelperArrow = scene().findWithTag("PenaltyHelperArrow");
    cam = platform::Camera::main(scene());
}

void GoalKeeperController::start() {
    if (!matchState().isPenaltyKick) {
        // Outside penalties the component switches itself off, and as the delay is never started
        // canMove stays false.
        setEnabled(false);
        return;
    }
    if (penaltyHelperArrow) penaltyHelperArrow->setActive(false);
    startSequence(enableAfterDelay());
}

Sequence GoalKeeperController::enableAfterDelay() {
    co_await platform::waitSeconds(startDelay);
    canMove = true;
}

bool GoalKeeperController::automatic() const {
    const std::string& tag = gameObject().tag;
    return tag == "Opponent" || tag == "Player_2";
}

bool GoalKeeperController::mayMove() const {
    return !matchState().goalHappened && !matchState().gameIsFinished;
}

void GoalKeeperController::update() {
    // The human kicks in odd rounds and keeps goal in even ones.
    const bool humanKicks = matchState().penaltyRound % 2 != 0;
    // In round 3 a unit tagged "Opponent" or "Player_2" keeps goal; in round 4 the "Player" unit
    // does.
    isGoalkeeper = humanKicks ? automatic() : gameObject().tag == "Player";
    if (!isGoalkeeper || !canMove || !mayMove()) return;
    if (automatic())
        startSequence(sweep());
    else if (gameObject().tag == "Player")
        humanKeeperStep();
}

void GoalKeeperController::resetGkPosition() { transform().setPosition(matchState().penaltyKickGKPosition); }

Sequence GoalKeeperController::sweep() {
    canMove = false;
    const Vec3 from = transform().position();
    // The sign is dropped here and chosen again below from the side the keeper stands on. From y
    // -2 a reach of 3 leads to y 3; from y 2 it leads to -3, and from 0 also downwards.
    const float reach = std::fabs(random().range(-kSweepReach, kSweepReach));
    const Vec3 to{matchState().penaltyKickGKPosition.x, from.y < 0 ? reach : -reach, from.z};
    float t = 0;
    // A goal, the end of the match or the change of roles cuts the sweep short where it is.
    while (isGoalkeeper && mayMove()) {
        t += static_cast<float>(time().deltaTime) * moveSpeed;
        const float s = platform::smoothStep(t);
        // Only y glides: x goes to the keeper spot on the first step and z stays as it was. At a
        // moveSpeed of 1.2 a sweep takes about 0.83 seconds.
        transform().setPosition({to.x, to.y * s + from.y * (1 - s), to.z});
        co_await platform::nextFrame{};
        // Tested after the wait, so the last position gets its frame before another sweep may
        // start.
        if (t >= 1) break;
    }
    // Also reached when the sweep is cut short; without it the keeper would not move again in a
    // later round.
    canMove = true;
}

void GoalKeeperController::humanKeeperStep() {
    if (penaltyHelperArrow) penaltyHelperArrow->setActive(!showOnceFlag);
    const platform::Input& in = input();
    Vec2 point;
    if (!in.touches().empty() && in.touches().front().phase == platform::TouchPhase::Moved)
        point = in.touches().front().position;
    else if (in.pointerDown())
        point = in.pointerPosition();
    else
        return;
    auto hit = hitUnderScreenPoint(scene(), point, cam);
    if (!hit || !hit->gameObject) return;
    platform::log("objectHit: " + hit->gameObject->name);
    // The ray may meet any object, so the press counts only when it lands on this unit and no drag
    // is running.
    if (hit->gameObject->tag != "Player" || hit->gameObject->name != gameObject().name || dragging_) return;
    dragging_ = true;
    startSequence(dragLoop());
}

Sequence GoalKeeperController::dragLoop() {
    const Vec3 spot = matchState().penaltyKickGKPosition;
    while (isGoalkeeper && mayMove() && cam) {
        const platform::Input& in = input();
        const Vec2 p = in.touches().empty() ? in.pointerPosition() : in.touches().front().position;
        // The distance grows with the height on the screen, following the table's slope.
        const Vec3 world = cam->screenToWorldPoint({p.x, p.y, p.y / 37 + 19});
        platform::log("Drag Player pos: " + platform::textForm(Vec3{world.x, world.y, spot.z}));
        // Only y follows the finger, held to the goal mouth: a world y of 9 becomes 6 and one of
        // -8 becomes -7.
        transform().setPosition({spot.x, platform::clamp(world.y, kLowestY, kHighestY), spot.z});
        showOnceFlag = true;
        // Comes after the move so that the keeper spot wins when nothing is held. Lifting the
        // finger does not end the loop; only a change of role, a goal or the end of the match
        // does.
        if (in.touches().empty() && !in.pointerHeld()) resetGkPosition();
        co_await platform::nextFrame{};
    }
    dragging_ = false;
}

}  // namespace Drovane
