/*
 * Plain values with their arithmetic inline, passed and returned by copy; the longer quaternion
 * operations are defined in the source file. Angles are degrees at the interface and comparisons
 * are exact, component by component.
 */
#pragma once
// Small value types for positions, rotations and colours on the table.
#include <cmath>

namespace platform {

// operator== has no tolerance, so positions that differ in the last bit are unequal.
struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2, Vec2) = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend Vec3 operator*(float s, Vec3 a) { return a * s; }
    friend Vec3 operator/(Vec3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    Vec3& operator+=(Vec3 b) { return *this = *this + b; }
    Vec3& operator-=(Vec3 b) { return *this = *this - b; }
    friend bool operator==(Vec3, Vec3) = default;
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    Vec3 normalized() const {
        float l = length();
        // Too short a vector gives zero instead of a division by almost nothing, so callers cannot
        // count on length 1.
        return l > 1e-6f ? *this / l : Vec3{};
    }
    static float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
    static float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters: cross(b, a) is the negative of cross(a, b).
    static Vec3 cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    // t is not clamped: from 0 to 10, t = 1.5 gives 15.
    static Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
};

// Rotation as a unit quaternion; Euler angles are in degrees, applied z, then x, then y.
struct Quat {
    // The default is the rotation that turns nothing. A quaternion and its negative turn alike but
    // compare unequal.
    float x = 0, y = 0, z = 0, w = 1;
    static Quat identity() { return {}; }
    static Quat euler(Vec3 degrees);
    static Quat angleAxis(float degrees, Vec3 axis);
    Vec3 eulerAngles() const;
    Vec3 rotate(Vec3 v) const;
    friend Quat operator*(Quat a, Quat b);
    friend bool operator==(Quat, Quat) = default;
};

// Opaque white unless set.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(Color, Color) = default;
};

// 3c^2 - 2c^3 with c clamped to [0, 1]: every timed move of the game eases with it.
inline float smoothStep(float progress) {
    // The clamp holds the ends still. A progress of 0.25 gives 0.0625 * 2.5 = 0.15625, and 0.5
    // gives 0.5.
    float c = progress < 0 ? 0 : (progress > 1 ? 1 : progress);
    return c * c * (3 - 2 * c);
}

// Expects lo <= hi; a NaN passes through unchanged.
inline float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace platform
