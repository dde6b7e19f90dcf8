#pragma once
// The numbers of a flick: how far the player pulled, how hard the unit is struck, and how
// big the aiming aids are drawn.
#include "platform/core/math.h"

namespace Drovane::flick {

// A pull shorter than this flicks nothing and draws no arrow.
inline constexpr float kMinimumDrag = 0.75f;
// A flick at least this strong is cut to 85 %.
inline constexpr float kCutAbove = 40;
// Flicks up to this strength count as passes, stronger ones as shots.
inline constexpr float kPassLimit = 15;

// 9 x the drag, the drag capped at maxDistance.
float power(float drag, float maxDistance);
// Scale of the power arrow and ring: about 4.03 at the shortest pull, 9.72 at the cap.
float powerArrowScale(float safeDistance);
// Scale of the aim arrow for a team's aim attribute.
float aimArrowScale(float aim);
// The impulse: against the pull, power x (1 + team power / 35) when the team is known,
// cut when too strong.
platform::Vec3 impulse(platform::Vec3 pullDirection, float power, const float* teamPower);
// Degrees between two vectors, 0-180; 0 when either is (nearly) zero.
float angleBetween(platform::Vec3 a, platform::Vec3 b);

}  // namespace Drovane::flick
