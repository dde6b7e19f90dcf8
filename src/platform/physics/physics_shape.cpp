/*
 * Flattens a collider and its object's transform into a circle or a turned box, and tests points,
 * rays and circles against it. localShape() applies the object's scale; planarShape() adds its
 * position and turn. Box tests turn their input back by the box's angle, so each axis compares
 * directly with a half extent. No state is kept between calls.
 */
#include "platform/physics/physics_shape.h"

#include <algorithm>
#include <cmath>

#include "platform/core/object.h"
#include "platform/core/portable_math.h"

namespace platform::physics_detail {

namespace {
Vec2 rotate(Vec2 v, float a) {
    float c = portable::cos(a), s = portable::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
}  // namespace

float planarAngle(Quat rotation) {
    Vec3 x = rotation.rotate({1, 0, 0});
    if (std::abs(x.x) < 1e-6f && std::abs(x.y) < 1e-6f) {
        // x points along z: read the turn from where y goes instead
        Vec3 y = rotation.rotate({0, 1, 0});
        // A turn by a sends y to (-sin a, cos a), so these arguments give back a.
        return portable::atan2(-y.x, y.y);
    }
    return portable::atan2(x.y, x.x);
}

float wrapAngle(float a) {
    // remainder() lands in [-pi, pi], so only the low end needs moving: 3pi/2 becomes -pi/2, and
    // -pi becomes pi.
    a = std::remainder(a, 2 * kPi);
    return a <= -kPi ? a + 2 * kPi : a;
}

bool LocalShape::degenerate() const {
    return shape == Collider::Shape::Circle ? radius <= 1e-4f : (half.x <= 1e-4f || half.y <= 1e-4f);
}

LocalShape localShape(const Collider& c) {
    Vec3 scale = c.gameObject().transform().lossyScale();
    float sx = std::abs(scale.x), sy = std::abs(scale.y);
    LocalShape s;
    s.shape = c.shape();
    s.scale = scale;
    const Vec3 offset = c.offset(), size = c.size();
    // The offset keeps the scale's sign, so a mirrored object mirrors it, while sizes use absolute
    // scale.
    s.offset = {offset.x * scale.x, offset.y * scale.y};
    // A circle stays a circle under uneven scale by taking the larger factor: radius 2 at scale
    // (3, 1) gives 6. Negative sizes count as zero.
    s.radius = std::max(c.radius(), 0.0f) * std::max(sx, sy);
    s.half = {std::max(size.x, 0.0f) * sx * 0.5f, std::max(size.y, 0.0f) * sy * 0.5f};
    return s;
}

PlanarShape planarShape(const Collider& c) {
    const Transform& t = c.gameObject().transform();
    LocalShape local = localShape(c);
    Vec3 p = t.position();
    PlanarShape s;
    s.shape = local.shape;
    s.angle = planarAngle(t.rotation());
    // The offset turns with the object before it is added to the position.
    s.centre = Vec2{p.x, p.y} + rotate(local.offset, s.angle);
    s.radius = local.radius;
    s.half = local.half;
    return s;
}

bool contains(const PlanarShape& s, Vec2 p) {
    Vec2 d = p - s.centre;
    if (s.shape == Collider::Shape::Circle) return dot(d, d) <= s.radius * s.radius;
    Vec2 l = rotate(d, -s.angle);
    return std::abs(l.x) <= s.half.x && std::abs(l.y) <= s.half.y;
}

std::optional<Hit2D> castRay2D(const PlanarShape& s, Vec2 origin, Vec2 dir) {
    if (contains(s, origin)) return Hit2D{0, dir * -1.0f};
    if (s.shape == Collider::Shape::Circle) {
        Vec2 m = origin - s.centre;
        // With a unit dir the quadratic is t*t + 2bt + c. From (-5, 0) along +x at radius 2 around
        // the origin: b = -5, c = 21, disc = 4, so t = 5 - 2 = 3. As the start is outside, b > 0
        // means the ray is moving away.
        float b = dot(m, dir);
        float c = dot(m, m) - s.radius * s.radius;
        float disc = b * b - c;
        if (b > 0 || disc < 0) return std::nullopt;
        float t = -b - std::sqrt(disc);
        Vec2 n = (origin + dir * t - s.centre) * (1 / s.radius);
        return Hit2D{t, n};
    }
    // Slabs in the box's own frame.
    Vec2 o = rotate(origin - s.centre, -s.angle);
    Vec2 d = rotate(dir, -s.angle);
    // The ray is inside the box while it is inside both slabs: from the latest entry to the
    // earliest exit. A box wholly behind gives a leave below 0 and so a miss.
    float enter = 0, leave = 1e30f;
    Vec2 normal;
    for (int axis = 0; axis < 2; ++axis) {
        float oa = axis == 0 ? o.x : o.y, da = axis == 0 ? d.x : d.y, h = axis == 0 ? s.half.x : s.half.y;
        // Parallel to this slab: the ray is either outside it for good or not limited by it.
        if (std::abs(da) < 1e-9f) {
            if (std::abs(oa) > h) return std::nullopt;
            continue;
        }
        float t1 = (-h - oa) / da, t2 = (h - oa) / da;
        float sign = -1;
        // Travelling towards the negative side, the ray enters through the high face, so the
        // normal flips.
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1;
        }
        if (t1 > enter) {
            enter = t1;
            normal = axis == 0 ? Vec2{sign, 0} : Vec2{0, sign};
        }
        leave = std::min(leave, t2);
        if (enter > leave) return std::nullopt;
    }
    return Hit2D{enter, rotate(normal, s.angle)};
}

bool overlapsCircle(const PlanarShape& s, Vec2 centre, float radius) {
    Vec2 d = centre - s.centre;
    if (s.shape == Collider::Shape::Circle) {
        float r = s.radius + radius;
        return dot(d, d) <= r * r;
    }
    Vec2 l = rotate(d, -s.angle);
    // The box point closest to the circle's centre. With half extents (1, 1) and centre (4, 5) it
    // is (1, 1), the gap is (3, 4), and a radius of 5 just touches. clamp() needs half extents
    // that are not negative, which localShape() ensures.
    Vec2 nearest{std::clamp(l.x, -s.half.x, s.half.x), std::clamp(l.y, -s.half.y, s.half.y)};
    Vec2 gap = l - nearest;
    return dot(gap, gap) <= radius * radius;
}

}  // namespace platform::physics_detail
