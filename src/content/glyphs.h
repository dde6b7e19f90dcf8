#pragma once
// Lettering for the pictures that carry words, from a built-in 5×7 block
// alphabet (capitals, digits, '!' and space), so no font file is needed.
#include <string_view>

#include "content/raster.h"

namespace content {

struct TextStyle {
    Colour top, bottom;  // letter fill, graded over each line's height
    Colour outline;
    float outlineWidth = 0;  // pixels; keep it below the block size
    Colour shadow = transparent;
    Vec2 shadowOffset{};  // whole pixels
};

// Draws `text` ('\n' starts a new line) as large as fits in `box`, centred.
// Characters outside the alphabet show as spaces.
void drawText(Image& image, std::string_view text, Box box, const TextStyle& style);

}  // namespace content
