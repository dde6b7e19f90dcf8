#pragma once
// Keeps the pointer follower (tag "mouseHelperBegin") under the pointer on the playing
// plane, so that a pull can be measured in table units.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform {
class Camera;
}

namespace Drovane {

class mouseFollow : public platform::Component {
public:
    float zOffset = -0.5f;         // the follower's fixed z
    platform::Vec3 tmpPosition;    // the last pointer point in the world

    void describe(platform::Fields& f) override;
    void start() override;
    void update() override;

private:
    platform::Camera* camera_ = nullptr;  // the table's main camera, found once
};

}  // namespace Drovane
