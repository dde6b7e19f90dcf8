#pragma once
// Collider shapes as they lie on the table, in world units: the geometry that ray casts,
// overlap queries and the solver's fixtures share. Internal to the physics files.
#include <optional>

#include "platform/core/math.h"
#include "platform/physics/physics.h"

namespace platform::physics_detail {

// The turn about z of a rotation, in radians: where it sends the x axis, seen from above.
float planarAngle(Quat rotation);
// An angle brought into (-pi, pi].
float wrapAngle(float radians);

// Where a collider lies, relative to its object (the body) and in the world.
struct PlanarShape {
    Collider::Shape shape = Collider::Shape::Circle;
    Vec2 centre;      // world
    float angle = 0;  // radians, the object's turn about z
    float radius = 0;
    Vec2 half;        // box half extents
};

// The collider's shape in the object's frame, scaled by the object's scale: its centre
// offset (x, y), radius or half extents. Zero-sized when the shape is degenerate.
struct LocalShape {
    Collider::Shape shape = Collider::Shape::Circle;
    Vec2 offset;
    float radius = 0;
    Vec2 half;
    Vec3 scale;  // the object's lossy scale it was measured with
    bool degenerate() const;
};
LocalShape localShape(const Collider& c);
PlanarShape planarShape(const Collider& c);

bool contains(const PlanarShape& s, Vec2 p);
// Distance along a unit 2D direction at which the ray from origin first meets the shape's
// outline (0 when it starts inside), with the outward normal there.
struct Hit2D {
    float distance;
    Vec2 normal;
};
std::optional<Hit2D> castRay2D(const PlanarShape& s, Vec2 origin, Vec2 direction);
bool overlapsCircle(const PlanarShape& s, Vec2 centre, float radius);

}  // namespace platform::physics_detail
