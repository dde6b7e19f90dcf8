/*
 * Pure geometry for the computer's flick: pick a unit, aim it at or beside the ball's centre, and
 * turn that direction into an impulse. Nothing is stored between calls, so results depend on the
 * arguments alone.
 */
#include "match/opponent_shot.h"

#include <algorithm>
#include <cmath>

#include "platform/core/portable_math.h"

namespace Drovane::opponentShot {

using platform::Vec3;

std::optional<std::size_t> chooseShooter(const std::vector<Vec3>& units, Vec3 ball) {
    std::optional<std::size_t> best;
    float bestDistance = 1000;
    for (std::size_t i = 0; i < units.size(); ++i) {
        // The attacked goal is at negative x, so behind means a larger x; exactly 1.5 behind does
        // not count.
        if (!(units[i].x > ball.x + kBehindBall)) continue;
        const float d = Vec3::distance(units[i], ball);
        if (d <= bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

float angleBetween(Vec3 a, Vec3 b) {
    const double product = static_cast<double>(Vec3::dot(a, a)) * static_cast<double>(Vec3::dot(b, b));
    const double root = std::sqrt(product);
    if (root < 1e-15) return 0;
    // Rounding can push the quotient just past 1, where acos has no result.
    const double cosine = std::clamp(static_cast<double>(Vec3::dot(a, b)) / root, -1.0, 1.0);
    return static_cast<float>(platform::degrees(platform::portable::acos(cosine)));
}

float aimOffset(float absAcross, float scaleZ) {
    if (absAcross <= 0.5f) return 0;
    if (absAcross <= 1) return scaleZ / 2.5f;
    if (absAcross <= 2) return scaleZ * 0.5f;
    if (absAcross <= 3) return scaleZ / 1.6f;
    return scaleZ / 1.25f;
}

Vec3 aimPoint(Vec3 shooter, Vec3 ball, Vec3 goalCentre, float scaleZ) {
    const float angle = angleBetween(goalCentre - shooter, ball - shooter);
    const float across = shooter.y - ball.y;
    if (angle <= 10 || std::fabs(across) <= 0.5f) return ball;
    const float offset = aimOffset(std::fabs(across), scaleZ);
    // The aim moves to the far side of the centre: shooter y 2, ball y 0.5 and scaleZ 2 give an
    // offset of 1 and aim y -0.5.
    return {ball.x, across > 0 ? ball.y - offset : ball.y + offset, ball.z};
}

Vec3 normalizedOrZero(Vec3 v) {
    const float length = v.length();
    return length > 1e-5f ? v / length : Vec3{};
}

Impulse openPlayImpulse(Vec3 direction, float shootPower, float teamPower) {
    Impulse out;
    out.impulse = normalizedOrZero(direction) * shootPower;
    out.basePower = out.impulse.length();
    out.impulse = out.impulse * (1 + teamPower / 60);
    out.teamPower = out.impulse.length();
    // teamPower keeps the length before halving, so it can be twice that of the returned impulse.
    if (out.teamPower >= 40) out.impulse = out.impulse * 0.5f;
    return out;
}

Vec3 penaltyAim(Vec3 ball, float scaleZ, float sign, float divisor) {
    return {ball.x, ball.y - sign * scaleZ / divisor, ball.z};
}

// With shootPower 40 the kick has length 36, without halving, or 0 if shooter and aim coincide.
Vec3 penaltyImpulse(Vec3 shooter, Vec3 aim, float shootPower) {
    return normalizedOrZero(aim - shooter) * (shootPower * 0.9f);
}

}  // namespace Drovane::opponentShot
