#include "match/mouse_follow.h"

#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/core/object.h"
#include "platform/ui/camera.h"

namespace Drovane {

void mouseFollow::describe(platform::Fields& f) { f.field("zOffset", zOffset); }

void mouseFollow::start() {
    camera_ = platform::Camera::main(scene());
    platform::Vec3 p = transform().position();
    p.z = zOffset;
    transform().setPosition(p);
}

void mouseFollow::update() {
    if (!camera_) return;
    // 10 units in front of the camera: the table's cameras look straight at the table, so
    // the depth changes nothing but the point's z, which is set to the plane here.
    const platform::Vec2 pointer = input().pointerPosition();
    const platform::Transform& eye = camera_->transform();
    const Seen now{pointer,           camera_->pixelRect(),      eye.position(),
                   eye.rotation(),    camera_->orthographicSize, camera_->fieldOfView,
                   camera_->orthographic};
    if (seen_ == now) return;
    seen_ = now;
    tmpPosition = camera_->screenToWorldPoint({pointer.x, pointer.y, 10});
    transform().setPosition({tmpPosition.x, tmpPosition.y, zOffset});
}

}  // namespace Drovane
