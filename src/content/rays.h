#pragma once
// Soft light rays fanning out from a point, behind banners and trophies.
#include <algorithm>

#include "content/geometry.h"

namespace content {

// sin(n θ) for the direction (x, y) = r (cos θ, sin θ): the imaginary part of
// (x + iy)^n / r^n, by repeated squaring, which is far cheaper than atan2 per pixel.
inline float sinOfMultipleAngle(Vec2 direction, float r, int n) {
    float re = direction.x / r, im = direction.y / r, outRe = 1, outIm = 0;
    for (; n > 0; n >>= 1) {
        if (n & 1) {
            float t = outRe * re - outIm * im;
            outIm = outRe * im + outIm * re;
            outRe = t;
        }
        float t = re * re - im * im;
        im = 2 * re * im;
        re = t;
    }
    return outIm;
}

// 0..1: soft light rays fanning out from `centre`, fading out by `reach`.
inline float rayStrength(Vec2 p, Vec2 centre, int rays, float reach) {
    Vec2 d = p - centre;
    float r = length(d);
    if (r >= reach || r < 0.5f) return 0;
    return std::clamp(sinOfMultipleAngle(d, r, rays) * 3.0f, 0.0f, 1.0f) * (1.0f - r / reach);
}

}  // namespace content
