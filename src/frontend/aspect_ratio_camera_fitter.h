#pragma once
// Keeps the picture at 16:9 on any screen: after every frame's updates, when the screen
// size has changed (and on the first frame), sets the viewport of the camera on the same
// object to the largest centred 16:9 rectangle. A wider screen gets bars left and right,
// a narrower one bars above and below.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/camera.h"

namespace Drovane {

class AspectRatioCameraFitter : public platform::Component {
public:
    void awake() override;
    void lateUpdate() override;

    // The viewport (fractions of the screen) for a screen of w × h pixels.
    static platform::Rect viewportFor(platform::Vec2 screen);
    // Fits the scene's main camera, where it keeps the picture at 16:9, to a screen of that
    // size now (a run that plays on one screen and draws on another). scene may be null.
    static void fitMainCamera(platform::Scene* scene, platform::Vec2 screen);

private:
    platform::Camera* cam = nullptr;
    static constexpr platform::Vec2 targetAspectRatio{16, 9};
    static constexpr platform::Vec2 rectCenter{0.5f, 0.5f};
    platform::Vec2 lastResolution{0, 0};
};

}  // namespace Drovane
