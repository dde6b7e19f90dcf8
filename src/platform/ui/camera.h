#pragma once
// A camera looks along its object's forward axis (+z when unturned), with its object's
// +x to the right of the picture and +y up. The tables lie in the plane z = -0.5 and their
// cameras stand at negative z looking toward +z, so x runs left to right and y bottom to
// top on the screen, and a smaller z is nearer the viewer.
//
// Screen points are pixels with the origin at the bottom left of the screen; the camera
// draws into its viewport `rect` (fractions of the screen: left, bottom, width, height).
// A screen point's z is the distance from the camera along its forward axis.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ray.h"

namespace platform {

struct Rect {
    float x = 0, y = 0, width = 1, height = 1;
    friend bool operator==(Rect, Rect) = default;
};

class Camera final : public Component {
public:
    bool orthographic = true;
    float orthographicSize = 5;  // half the picture's height, in world units
    float fieldOfView = 60;      // vertical, degrees (perspective)
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Rect rect;                   // viewport, fractions of the screen
    Color backgroundColor{0, 0, 0, 1};
    int depth = 0;               // cameras draw in increasing depth

    void describe(Fields& f) override;

    // The viewport in screen pixels.
    Rect pixelRect() const;
    float aspect() const;  // viewport width / height

    Vec3 screenToWorldPoint(Vec3 screen) const;
    Vec3 worldToScreenPoint(Vec3 world) const;  // z: distance in front of the camera
    // From the near plane through the screen point, away from the camera.
    Ray screenPointToRay(Vec2 screen) const;

    // The camera of the first active object tagged "MainCamera", or null.
    static Camera* main(Scene& scene);
};

}  // namespace platform
