#pragma once
// The end-of-match result pictures.
#include "content/library.h"

namespace content {

// A result picture, 512×256, by index: 0 you win, 1 you lose, 2 player 1 wins,
// 3 player 2 wins, 4 draw; indices outside those draw 0. The unlettered one has the
// same artwork with a red band left empty for the interface to write on.
Image resultImage(int index, bool lettered);

}  // namespace content
