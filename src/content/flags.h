#pragma once
// Team flags and the unit discs that wear them, one design per team id.
#include <vector>

#include "content/library.h"

namespace content {

inline constexpr int flagWidth = 128, flagHeight = 80;
inline constexpr int unitSize = 128;

// Team ids outside 0..teamCount-1 draw team 0's design.
Image drawFlag(int team, int width = flagWidth, int height = flagHeight);

// A team's unit seen from above: the flag (drawn square, so its charges stay round)
// inside a circle with a metal rim, lit from the top left, transparent outside.
Image drawUnit(int team);

}  // namespace content
