#include "platform/core/math.h"

#include "platform/core/portable_math.h"

namespace platform {

Quat Quat::angleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.normalized();
    float half = degrees * kDegToRad * 0.5f;
    float s = portable::sin(half);
    return {n.x * s, n.y * s, n.z * s, portable::cos(half)};
}

Quat Quat::euler(Vec3 d) {
    // z first, then x, then y: q = qy * qx * qz
    return angleAxis(d.y, {0, 1, 0}) * angleAxis(d.x, {1, 0, 0}) * angleAxis(d.z, {0, 0, 1});
}

Vec3 Quat::eulerAngles() const {
    // Inverse of euler() for the y * x * z order.
    float sinX = 2 * (w * x - y * z);
    sinX = clamp(sinX, -1, 1);
    float ex = portable::asin(sinX);
    float ey = portable::atan2(2 * (w * y + x * z), 1 - 2 * (x * x + y * y));
    float ez = portable::atan2(2 * (w * z + x * y), 1 - 2 * (x * x + z * z));
    auto wrap = [](float deg) { return deg < 0 ? deg + 360.0f : deg; };
    return {wrap(ex * kRadToDeg), wrap(ey * kRadToDeg), wrap(ez * kRadToDeg)};
}

}  // namespace platform
