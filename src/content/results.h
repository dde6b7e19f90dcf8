#pragma once
// The end-of-match result pictures.
#include <array>

#include "content/library.h"

namespace content {

// The result pictures, 512×256, by index: 0 you win, 1 you lose, 2 player 1
// wins, 3 player 2 wins, 4 draw. The unlettered ones have the same artwork with
// a red band left empty for the interface to write on.
struct ResultPictures {
    std::array<Image, resultCount> english, unlettered;
};

ResultPictures resultImages();

}  // namespace content
