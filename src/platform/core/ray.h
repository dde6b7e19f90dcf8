#pragma once
// A half-line in world space, as cameras make them and ray casts take them.
#include "platform/core/math.h"

namespace platform {

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
    Vec3 point(float distance) const { return origin + direction * distance; }
};

}  // namespace platform
