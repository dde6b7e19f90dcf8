/*
 * viewportFor() does the arithmetic for two paths: lateUpdate() applies it to the camera that
 * awake() found, and fitMainCamera() applies it at once to the scene's main camera.
 */
#include "frontend/aspect_ratio_camera_fitter.h"

#include <algorithm>

#include "platform/core/display.h"
#include "platform/core/object.h"

namespace Drovane {

void AspectRatioCameraFitter::awake() { cam = gameObject().getComponent<platform::Camera>(); }

platform::Rect AspectRatioCameraFitter::viewportFor(platform::Vec2 screen) {
    if (screen.x <= 0 || screen.y <= 0) return {};
    float a = targetAspectRatio.x / screen.x, b = targetAspectRatio.y / screen.y;
    // Dividing by the larger ratio makes that side 1: for 2000 × 900, a is 0.008 and b is 0.01,
    // giving width 0.8, height 1 and x 0.1.
    float m = std::max(a, b);
    float width = a / m, height = b / m;
    return {rectCenter.x - width / 2, rectCenter.y - height / 2, width, height};
}

void AspectRatioCameraFitter::fitMainCamera(platform::Scene* scene, platform::Vec2 screen) {
    platform::Camera* camera = scene ? platform::Camera::main(*scene) : nullptr;
    if (camera && camera->gameObject().getComponent<AspectRatioCameraFitter>()) camera->rect = viewportFor(screen);
}

void AspectRatioCameraFitter::lateUpdate() {
    platform::Vec2 screen = platform::screenSize(engine());
    platform::Vec2 d = screen - lastResolution;
    if (d.x * d.x + d.y * d.y >= 1e-10f && cam) cam->rect = viewportFor(screen);
    lastResolution = screen;
}

}  // namespace Drovane
