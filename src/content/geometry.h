#pragma once
// Points and signed distances (negative inside) in picture pixels, y down.
// Pictures are drawn as shapes given by their distance functions, which makes
// smooth edges, outlines and glows one subtraction away.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <span>

namespace content {

inline constexpr float kPi = std::numbers::pi_v<float>;

struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
};

// floor() for per-pixel and per-sample work: without SSE4.1 the library's is a call.
inline float floorFast(float v) {
    float truncated = static_cast<float>(static_cast<long long>(v));
    return truncated > v ? truncated - 1 : truncated;
}

// The remainder of v / period, in [0, period).
inline float wrap(float v, float period) { return v - period * floorFast(v / period); }

inline float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline float length(Vec2 a) { return std::sqrt(dot(a, a)); }

// The point at `radius` from `centre`, `degrees` clockwise from +x on screen.
inline Vec2 polar(Vec2 centre, float radius, float degrees) {
    float a = degrees * kPi / 180.0f;
    return {centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
}

inline float circleSdf(Vec2 p, Vec2 centre, float radius) { return length(p - centre) - radius; }

inline float ringSdf(Vec2 p, Vec2 centre, float radius, float halfWidth) {
    return std::abs(length(p - centre) - radius) - halfWidth;
}

inline float boxSdf(Vec2 p, Vec2 centre, Vec2 half, float cornerRadius = 0) {
    float qx = std::abs(p.x - centre.x) - half.x + cornerRadius;
    float qy = std::abs(p.y - centre.y) - half.y + cornerRadius;
    float outside = length({std::max(qx, 0.0f), std::max(qy, 0.0f)});
    return outside + std::min(std::max(qx, qy), 0.0f) - cornerRadius;
}

// Half the width of that rounded box along the row at height y, or a negative
// value when the row misses it. Shrinking or growing the box by m (half ± m,
// radius ± m) gives the row's span where its distance is below -m or +m.
inline float boxHalfWidthAt(float y, Vec2 centre, Vec2 half, float cornerRadius) {
    float r = std::max(cornerRadius, 0.0f);
    float qy = std::abs(y - centre.y) - (half.y - r);
    if (qy <= 0) return half.x;
    if (qy >= r) return -1;
    return half.x - r + std::sqrt(r * r - qy * qy);
}

// A stroke from a to b with round ends.
inline float segmentSdf(Vec2 p, Vec2 a, Vec2 b, float halfWidth) {
    Vec2 pa = p - a, ba = b - a;
    float h = std::clamp(dot(pa, ba) / dot(ba, ba), 0.0f, 1.0f);
    return length(pa - ba * h) - halfWidth;
}

// Any simple polygon: distance to the nearest edge, negative inside (even-odd rule).
inline float polygonSdf(Vec2 p, std::span<const Vec2> v) {
    float nearest = dot(p - v[0], p - v[0]);
    bool inside = false;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        Vec2 e = v[j] - v[i], w = p - v[i];
        Vec2 b = w - e * std::clamp(dot(w, e) / dot(e, e), 0.0f, 1.0f);
        nearest = std::min(nearest, dot(b, b));
        if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            inside = !inside;
    }
    float d = std::sqrt(nearest);
    return inside ? -d : d;
}

// Corners of a five-pointed star; the first point at `degrees` (-90 points up).
inline std::array<Vec2, 10> starPoints(Vec2 centre, float outer, float inner, float degrees = -90) {
    std::array<Vec2, 10> points;
    for (int i = 0; i < 10; ++i) points[i] = polar(centre, i % 2 ? inner : outer, degrees + 36.0f * i);
    return points;
}

}  // namespace content
