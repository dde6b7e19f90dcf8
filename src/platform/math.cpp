/*
 * Composes quaternions, builds them from an axis or Euler angles, and applies them to vectors or
 * reads the angles back. The product order in euler() and the formulas in eulerAngles() belong
 * together and must change together.
 */
#include "platform/math.h"

namespace platform {

// Hamilton product: a * b turns by b first, then by a. Swapping the operands gives another
// rotation.
Quat operator*(Quat a, Quat b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Quat Quat::angleAxis(float degrees, Vec3 axis) {
    // A zero axis stays zero here, so the result leaves vectors unturned.
    Vec3 n = axis.normalized();
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::euler(Vec3 d) {
    // z first, then x, then y: q = qy * qx * qz
    return angleAxis(d.y, {0, 1, 0}) * angleAxis(d.x, {1, 0, 0}) * angleAxis(d.z, {0, 0, 1});
}

Vec3 Quat::rotate(Vec3 v) const {
    Vec3 u{x, y, z};
    // Equals q * v * conjugate(q) for a unit quaternion, with fewer products. For 90 degrees about
    // y, (0, 0, 1) gives t = (1.414, 0, 0) and ends as (1, 0, 0).
    Vec3 t = Vec3::cross(u, v) * 2.0f;
    return v + t * w + Vec3::cross(u, t);
}

Vec3 Quat::eulerAngles() const {
    // Inverse of euler() for the y * x * z order.
    float sinX = 2 * (w * x - y * z);
    // Rounding can push the value just past 1, where asin would return NaN.
    sinX = clamp(sinX, -1, 1);
    float ex = std::asin(sinX);
    float ey = std::atan2(2 * (w * y + x * z), 1 - 2 * (x * x + y * y));
    float ez = std::atan2(2 * (w * z + x * y), 1 - 2 * (x * x + z * z));
    // Negative angles move up a turn: -30 becomes 330.
    auto wrap = [](float deg) { return deg < 0 ? deg + 360.0f : deg; };
    return {wrap(ex * kRadToDeg), wrap(ey * kRadToDeg), wrap(ez * kRadToDeg)};
}

}  // namespace platform
