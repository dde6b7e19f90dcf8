#pragma once
// The field under the table: grass in one of several looks, with the lines.
#include "content/library.h"

namespace content {

inline constexpr int pitchWidth = 1024, pitchHeight = 576;

// The playing area is inset `pitchMargin` pixels on every side; the goals sit
// at the middle of the left and right ends, outside the goal lines.
inline constexpr int pitchMargin = 36;

// Looks: 0 mown stripes, 1 checks, 2 dark grass with light bands. Any other
// value draws look 0.
Image drawPitch(int look);

}  // namespace content
