/*
 * Answers ray and circle queries by walking the colliders in the order they joined and measuring
 * their outlines afresh from the transforms, without asking the solver. A collider counts as a
 * flat figure at its object's z.
 */
#include <cmath>

#include "platform/core/object.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"

namespace platform {

using namespace physics_detail;

namespace {
// A ray closer to parallel than this runs inside a collider's plane, and does when it
// starts within kPlaneTolerance of it.
constexpr float kParallel = 1e-6f;
constexpr float kPlaneTolerance = 1e-3f;
}  // namespace

std::optional<RaycastHit> Physics::raycast(const Ray& ray, float maxDistance) const {
    std::optional<RaycastHit> best;
    // Unit length makes the distances below world units.
    Vec3 dir = ray.direction.normalized();
    for (Collider* c : world_->colliders) {
        if (!c->isActiveAndEnabled()) continue;
        PlanarShape s = planarShape(*c);
        // Shapes without area cannot be hit; this also keeps castRay2D() from dividing by a zero
        // radius.
        if (s.shape == Collider::Shape::Circle ? s.radius <= 0 : (s.half.x <= 0 || s.half.y <= 0)) continue;
        float z = c->gameObject().transform().position().z;
        float distance;
        Vec3 normal;
        if (std::abs(dir.z) > kParallel) {
            // From z 10 straight down to a collider at z 0: (0 - 10) / -1 = 10. A negative result
            // lies behind the origin.
            distance = (z - ray.origin.z) / dir.z;
            if (distance < 0) continue;
            Vec3 p = ray.origin + dir * distance;
            if (!contains(s, {p.x, p.y})) continue;
            normal = {0, 0, dir.z > 0 ? -1.0f : 1.0f};
        } else {
            if (std::abs(ray.origin.z - z) > kPlaneTolerance) continue;
            Vec2 d{dir.x, dir.y};
            float len = d.length();
            if (len <= 0) continue;
            // castRay2D() needs a unit direction, hence the rescaling.
            auto hit = castRay2D(s, {ray.origin.x, ray.origin.y}, d * (1 / len));
            if (!hit) continue;
            distance = hit->distance;
            normal = {hit->normal.x, hit->normal.y, 0};
        }
        // On equal distances the collider that joined first wins.
        if (distance > maxDistance || (best && distance >= best->distance)) continue;
        best = RaycastHit{c, &c->gameObject(), ray.origin + dir * distance, normal, distance};
    }
    return best;
}

std::vector<Collider*> Physics::overlapCircle(Vec3 centre, float radius) const {
    std::vector<Collider*> out;
    for (Collider* c : world_->colliders)
        if (c->isActiveAndEnabled() && c->layer() != "ui" && overlapsCircle(planarShape(*c), {centre.x, centre.y}, radius))
            out.push_back(c);
    return out;
}

}  // namespace platform
