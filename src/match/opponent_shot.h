#pragma once
// The computer's shot geometry: which of its units strikes, where it aims and how hard.
// The computer attacks the goal at negative x; it sees only its own units, the ball and the
// centre of the goal it attacks.
#include <optional>
#include <vector>

#include "platform/core/math.h"

namespace Drovane::opponentShot {

// Units standing more than this far behind the ball (on the side away from the attacked
// goal) may shoot.
inline constexpr float kBehindBall = 1.5f;

// Index of the unit behind the ball nearest to it; of equal distances the later one.
// Nothing when no unit stands behind the ball.
std::optional<std::size_t> chooseShooter(const std::vector<platform::Vec3>& units, platform::Vec3 ball);

// Angle in degrees between two directions; 0 when either is (nearly) zero.
float angleBetween(platform::Vec3 a, platform::Vec3 b);

// How far the aim point moves off the ball's centre for a shooter |d| across from the
// ball, with its scale along the third axis; 0 for |d| up to 0.5.
float aimOffset(float absAcross, float scaleZ);

// The point the shooter aims at. A shooter nearly in line with the ball and the goal
// centre (10 degrees or less), or nearly level with the ball, aims at its centre; otherwise
// a little past it, toward the shooter's side, so the ball is cut toward the goal.
platform::Vec3 aimPoint(platform::Vec3 shooter, platform::Vec3 ball, platform::Vec3 goalCentre, float scaleZ);

// Unit length, or zero for a direction of length 1e-5 or less.
platform::Vec3 normalizedOrZero(platform::Vec3 v);

struct Impulse {
    platform::Vec3 impulse;
    float basePower = 0;    // length before the team's power
    float teamPower = 0;    // length after it, before the cap
};

// shootPower along the direction, scaled by (1 + power / 60) for the team's power, and
// halved when that reaches 40.
Impulse openPlayImpulse(platform::Vec3 direction, float shootPower, float teamPower);

// A penalty kick: aimed above or below the ball's centre by scaleZ / divisor (sign +1
// below, -1 above), at 0.9 of shootPower.
platform::Vec3 penaltyAim(platform::Vec3 ball, float scaleZ, float sign, float divisor);
platform::Vec3 penaltyImpulse(platform::Vec3 shooter, platform::Vec3 aim, float shootPower);

// An impulse longer than this counts as a shot, otherwise as a pass.
inline constexpr float kShotThreshold = 15;

}  // namespace Drovane::opponentShot
