#pragma once
// Keeps the pointer follower (tag "mouseHelperBegin") under the pointer on the playing
// plane, so that a pull can be measured in table units.
#include <optional>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/camera.h"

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
    // What the follower's place was last worked out from: while none of it changes (the
    // pointer rests, the camera stays), neither does the place.
    struct Seen {
        platform::Vec2 pointer;
        platform::Rect view;
        platform::Vec3 position;
        platform::Quat rotation;
        float size = 0, fieldOfView = 0;
        bool orthographic = false;
        friend bool operator==(const Seen&, const Seen&) = default;
    };
    std::optional<Seen> seen_;
};

}  // namespace Drovane
