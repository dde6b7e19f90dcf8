/*
 * Turns one touch, the one with id kTouch, into press, drag and release calls on a
 * playerController. Each update() moves its own object to the touch point, then acts on the phase.
 * pressed_ holds the unit from press to release, so drags reach it even after the finger has left
 * it.
 */
#include "match/side_two_pointer.h"

#include <algorithm>

#include "match/pause_screen_ray.h"
#include "match/player_controller.h"
#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/core/object.h"
#include "platform/ui/camera.h"

namespace Drovane {

void SideTwoPointer::describe(platform::Fields& f) { f.field("zOffset", zOffset); }

void SideTwoPointer::update() {
    const auto& touches = input().touches();
    const auto touch = std::ranges::find(touches, kTouch, &platform::Touch::id);
    // Without that touch the frame changes nothing, and pressed_ is kept.
    if (touch == touches.end()) return;
    if (platform::Camera* camera = platform::Camera::main(scene())) {
        const platform::Vec3 at = camera->screenToWorldPoint({touch->position.x, touch->position.y, 10});
        // The world point gives x and y only; z is fixed by zOffset.
        transform().setPosition({at.x, at.y, zOffset});
    }
    switch (touch->phase) {
        case platform::TouchPhase::Began: {
            // as with the engine's pointer, a press that follows a lost release ends the old one first
            if (pressed_) pressed_->release();
            pressed_ = nullptr;
            const auto hit = hitUnderScreenPoint(scene(), touch->position);
            platform::GameObject* unit = hit ? hit->gameObject : nullptr;
            // A press on anything not tagged "Player_2" leaves pressed_ null, so the following
            // drags and release do nothing.
            if (unit && unit->tag == "Player_2") pressed_ = unit->getComponent<playerController>();
            if (pressed_) pressed_->press();
            break;
        }
        case platform::TouchPhase::Moved:
        case platform::TouchPhase::Stationary:
            if (pressed_) pressed_->drag();
            break;
        case platform::TouchPhase::Ended:
            if (pressed_) pressed_->release();
            pressed_ = nullptr;
            break;
    }
}

}  // namespace Drovane
