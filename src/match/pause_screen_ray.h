#pragma once
// The table's buttons and keeper are found by a ray from the main camera through the
// touched point.
#include <optional>

#include "platform/core/math.h"
#include "platform/physics/physics.h"

namespace platform {
class Camera;
class Scene;
}  // namespace platform

namespace Drovane {

// The nearest enabled collider under a screen point, seen from `camera` (the scene's main
// camera when null); nothing without a camera.
std::optional<platform::RaycastHit> hitUnderScreenPoint(platform::Scene& scene, platform::Vec2 screen,
                                                        const platform::Camera* camera = nullptr);

}  // namespace Drovane
