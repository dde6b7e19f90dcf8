/*
 * Turns a screen point into a ray from the camera and asks the scene's physics what it hits,
 * looking no further than the camera's far clip plane.
 */
#include "match/pause_screen_ray.h"

#include "platform/core/scene.h"
#include "platform/ui/camera.h"

namespace Drovane {

std::optional<platform::RaycastHit> hitUnderScreenPoint(platform::Scene& scene, platform::Vec2 screen,
                                                        const platform::Camera* camera) {
    if (!camera) camera = platform::Camera::main(scene);
    if (!camera) return std::nullopt;
    return platform::Physics::of(scene).raycast(camera->screenPointToRay(screen), camera->farClipPlane);
}

}  // namespace Drovane
