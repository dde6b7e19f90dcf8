#pragma once
// The one "default text form" for numbers in log lines and texts: up to 7 significant
// digits, no trailing zeros, no exponent for ordinary magnitudes (20 -> "20",
// 10.285714 -> "10.28571"); vectors as "(13.0, -1.0, -0.5)", one decimal per component.
#include <string>

#include "platform/core/math.h"

namespace platform {

std::string textForm(double value);
std::string textForm(Vec3 v);

}  // namespace platform
