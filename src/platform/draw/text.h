#pragma once
// Text as pictures: every text is rasterised at the size it is shown on screen, so it stays
// sharp at any window size, and kept for as long as it keeps being drawn.
//
// Font names a scene may give: "" or "default" (regular), "bold".
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/asset_names.h"
#include "platform/draw/fonts.h"
#include "platform/draw/texture.h"
#include "platform/ui/text_measure.h"
#include "platform/ui/ui.h"

namespace platform::draw {

enum class FontStyle { Regular, Bold };

bool isFontName(const std::string& name);
FontStyle fontStyleOf(const FontRef& font);

class TextRenderer final : public TextMeasure {
public:
    // Finds the game's fonts and opens them when a text is first drawn, so a run that
    // draws no text opens none.
    TextRenderer();
    // Opens the chosen fonts now. A missing font is logged once, when the fonts are opened.
    // Characters the font has no glyph for are left out rather than drawn as boxes.
    explicit TextRenderer(const FontChoice& fonts);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Starts finding and opening the fonts on a thread of their own, for a window, which
    // is sure to draw text: its start-up then goes on meanwhile, and the first text waits
    // only for what is left.
    void openSoon();
    // Opens the fonts if they are not open yet.
    bool available();
    bool fontsOpened() const { return fonts_ != nullptr; }
    // The text's picture at pixelSize pixels per em, broken into lines no wider than
    // wrapWidth pixels (0: only at newlines), lines aligned to one another. Null for an
    // empty text or without a font.
    const Texture* render(std::string_view text, FontStyle style, int pixelSize, int wrapWidth = 0,
                          TextAlignment align = TextAlignment::Center);
    // The width of the text's one line as render() draws it (0 for none or without a font).
    float width(std::string_view text, const FontRef& font, int pixelSize) override;
    // Call once per drawn frame: texts not drawn for kKeepFrames frames are forgotten.
    void endFrame();
    static constexpr std::uint64_t kKeepFrames = 120;
    std::size_t cached() const { return cache_.size(); }
    // Is this one of the text pictures (which are forgotten when no longer drawn)?
    bool owns(const Texture* texture) const;

private:
    struct Fonts;
    std::unique_ptr<Fonts> fonts_;
    std::future<std::unique_ptr<Fonts>> opening_;  // while openSoon()'s thread works
    static std::unique_ptr<Fonts> open(const FontChoice& choice);
    void take(std::unique_ptr<Fonts> fonts);
    struct Entry {
        Texture texture;
        std::uint64_t lastUsed = 0;
    };
    std::unordered_map<std::string, Entry> cache_;
    std::uint64_t frame_ = 0;
};

}  // namespace platform::draw
