#pragma once
// Finding the game's fonts through fontconfig. Texts exist in Traditional Chinese and
// English, so the font must cover both: the preferred family first, then any installed
// font that covers Traditional Chinese, and only when there is none a font for Latin text
// alone (the English texts still show; Chinese ones do not).
#include <optional>
#include <string>

namespace platform::draw {

struct FontFace {
    std::string file;
    int index = 0;  // the face inside a font collection
    std::string family;
};

struct FontWanted {
    std::string family = "Noto Sans CJK TC";
    std::string language = "zh-tw";  // the language the font must cover
};

struct FontChoice {
    std::optional<FontFace> regular, bold;
    bool coversLanguage = false;
    // Set when the wanted font was not found: what was looked for and what happens now.
    std::string problem;
};

FontChoice findFonts(const FontWanted& wanted = {});

}  // namespace platform::draw
