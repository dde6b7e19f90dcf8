/*
 * Holds the flick's arithmetic as functions without state, so equal inputs give equal results.
 */
#include "match/flick.h"

#include <algorithm>
#include <cmath>

#include "platform/core/portable_math.h"

namespace Drovane::flick {

float power(float drag, float maxDistance) { return 9 * std::min(drag, maxDistance); }

float powerArrowScale(float safeDistance) { return std::log2(safeDistance * 0.5f + 1) * 2.2f * 3 + 1; }

float aimArrowScale(float aim) { return aim / 2.5f + 1.5f; }

platform::Vec3 impulse(platform::Vec3 pullDirection, float power, const float* teamPower) {
    platform::Vec3 f = -pullDirection * power;
    if (teamPower) f = f * (1 + *teamPower / 35);
    // Tested after the team factor: for a pull direction of length 1, power 36 with team power 7
    // becomes 43.2 and is cut to 36.72.
    if (f.length() >= kCutAbove) f = f * 0.85f;
    return f;
}

float angleBetween(platform::Vec3 a, platform::Vec3 b) {
    const float squares = platform::Vec3::dot(a, a) * platform::Vec3::dot(b, b);
    if (squares < 1e-15f) return 0;
    // Rounding can push the quotient just past 1, where the arc cosine is undefined.
    const float c = platform::clamp(platform::Vec3::dot(a, b) / std::sqrt(squares), -1, 1);
    return platform::degrees(platform::portable::acos(c));
}

}  // namespace Drovane::flick
