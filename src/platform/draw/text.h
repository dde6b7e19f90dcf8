#pragma once
// Text as pictures: every text is rasterised at the size it is shown on screen, so it stays
// sharp at any window size, and kept for as long as it keeps being drawn.
//
// Font names a scene may give: "" or "default" (regular), "bold".
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/assets.h"
#include "platform/draw/fonts.h"
#include "platform/draw/texture.h"
#include "platform/ui.h"

namespace platform::draw {

enum class FontStyle { Regular, Bold };

bool isFontName(const std::string& name);
FontStyle fontStyleOf(const FontRef& font);

class TextRenderer {
public:
    // Opens the chosen fonts; a missing font is logged once here. Characters the font has
    // no glyph for are left out rather than drawn as boxes.
    explicit TextRenderer(const FontChoice& fonts);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    bool available() const;
    // The text's picture at pixelSize pixels per em, broken into lines no wider than
    // wrapWidth pixels (0: only at newlines), lines aligned to one another. Null for an
    // empty text or without a font.
    const Texture* render(std::string_view text, FontStyle style, int pixelSize, int wrapWidth = 0,
                          TextAlignment align = TextAlignment::Center);
    // Call once per drawn frame: texts not drawn for kKeepFrames frames are forgotten.
    void endFrame();
    static constexpr std::uint64_t kKeepFrames = 120;
    std::size_t cached() const { return cache_.size(); }
    // Is this one of the text pictures (which are forgotten when no longer drawn)?
    bool owns(const Texture* texture) const;

private:
    struct Fonts;
    std::unique_ptr<Fonts> fonts_;
    struct Entry {
        Texture texture;
        std::uint64_t lastUsed = 0;
    };
    std::unordered_map<std::string, Entry> cache_;
    std::uint64_t frame_ = 0;
};

}  // namespace platform::draw
