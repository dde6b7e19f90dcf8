/*
 * Turns strings into coverage textures with SDL_ttf and caches them by text and look. Fonts are
 * opened on first need or ahead of time on another thread, and are taken over on the thread that
 * asks for text. Drawing and measuring share the same glyph filter and size limit so that they
 * agree. Cached pictures age by a frame counter, so pointers handed out last only while their text
 * keeps being drawn.
 */
#include "platform/draw/text.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <vector>

#include "platform/core/log.h"

namespace platform::draw {

namespace {
constexpr int kLargestPixelSize = 512;

// The code points of UTF-8 text the font has glyphs for, and line breaks.
std::string providedOnly(TTF_Font* font, std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte give the sequence length: 0xC3 shifted right by 5 is 6,
        // so two bytes.
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        // A sequence cut off by the end of the text is dropped.
        if (i + len > text.size()) break;
        // The mask keeps the lead byte's payload, and each following byte adds six bits. For C3
        // A9, 0xC3 & 0x1F is 3, and (3 << 6) | 0x29 is 0xE9.
        std::uint32_t cp = len == 1 ? c : c & (0x7F >> len);
        for (std::size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        if (cp == '\n' || TTF_GlyphIsProvided32(font, cp)) out.append(text.substr(i, len));
        i += len;
    }
    return out;
}
}  // namespace

bool isFontName(const std::string& name) { return name.empty() || name == "default" || name == "bold"; }

// Every name but "bold" gives the regular style, including names isFontName() refuses.
FontStyle fontStyleOf(const FontRef& font) { return font.name == "bold" ? FontStyle::Bold : FontStyle::Regular; }

struct TextRenderer::Fonts {
    std::vector<std::string> problems;  // logged on the frame thread, when the fonts are taken
    bool ttfStarted = false;
    TTF_Font* regular = nullptr;
    TTF_Font* bold = nullptr;
    // Both styles may share one handle, which must be closed once, and fonts must be closed before
    // the library shuts down.
    ~Fonts() {
        if (regular) TTF_CloseFont(regular);
        if (bold && bold != regular) TTF_CloseFont(bold);
        if (ttfStarted) TTF_Quit();
    }
};

TextRenderer::TextRenderer() = default;

TextRenderer::TextRenderer(const FontChoice& choice) { take(open(choice)); }

// Touches no renderer state, so it can run on openSoon()'s thread; problems are gathered here for
// take() to log. The result is never null, even without a usable font, so available() does not
// search again.
std::unique_ptr<TextRenderer::Fonts> TextRenderer::open(const FontChoice& choice) {
    auto fonts = std::make_unique<Fonts>();
    if (!choice.problem.empty()) fonts->problems.push_back(choice.problem);
    if (!choice.regular) return fonts;
    if (TTF_Init() != 0) {
        fonts->problems.push_back(std::string("cannot start the font rasteriser: ") + TTF_GetError());
        return fonts;
    }
    fonts->ttfStarted = true;
    auto openFace = [&fonts](const FontFace& face) {
        // The size 32 is just a start: render() and width() set their own before using the font.
        TTF_Font* f = TTF_OpenFontIndex(face.file.c_str(), 32, face.index);
        if (!f) fonts->problems.push_back("cannot open " + face.file + ": " + TTF_GetError());
        return f;
    };
    fonts->regular = openFace(*choice.regular);
    fonts->bold = choice.bold && choice.bold->file != choice.regular->file ? openFace(*choice.bold) : nullptr;
    // Without a bold face of its own, bold text uses the regular handle, so bold is null only when
    // regular is too.
    if (!fonts->bold) fonts->bold = fonts->regular;
    return fonts;
}

void TextRenderer::take(std::unique_ptr<Fonts> fonts) {
    for (const std::string& problem : fonts->problems) warn("fonts: " + problem);
    fonts->problems.clear();
    fonts_ = std::move(fonts);
}

TextRenderer::~TextRenderer() = default;

void TextRenderer::openSoon() {
    if (fonts_ || opening_.valid()) return;
    // The future's destructor waits for the thread, so destroying the renderer early blocks until
    // the fonts are opened.
    opening_ = std::async(std::launch::async, [] { return open(findFonts()); });
}

bool TextRenderer::available() {
    // get() waits for the thread and empties the future. fonts_ is set from then on, so this
    // happens once.
    if (!fonts_) take(opening_.valid() ? opening_.get() : open(findFonts()));
    return fonts_->regular != nullptr;
}

const Texture* TextRenderer::render(std::string_view text, FontStyle style, int pixelSize, int wrapWidth,
                                    TextAlignment align) {
    if (text.empty() || !available()) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, kLargestPixelSize);
    // The text goes last, so a '|' inside it cannot be confused with the separators. Bold at 24
    // pixels wrapped at 300 starts "1|24|300|".
    std::string key = std::to_string(static_cast<int>(style)) + '|' + std::to_string(pixelSize) + '|' +
                      std::to_string(wrapWidth) + '|' + std::to_string(static_cast<int>(align)) + '|';
    key.append(text);
    if (auto it = cache_.find(key); it != cache_.end()) {
        it->second.lastUsed = frame_;
        // An empty texture records an earlier failure, which is not tried again while the entry
        // lasts.
        return it->second.texture.empty() ? nullptr : &it->second.texture;
    }

    TTF_Font* font = style == FontStyle::Bold ? fonts_->bold : fonts_->regular;
    // Size and alignment are state of the shared font handle, so they are set before each
    // rendering.
    TTF_SetFontSize(font, pixelSize);
    TTF_SetFontWrappedAlign(font, align == TextAlignment::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == TextAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                  : TTF_WRAPPED_ALIGN_CENTER);
    std::string shown = providedOnly(font, text);
    // Made before the steps that can fail, so failures are remembered too. References into an
    // unordered_map survive rehashing, so the returned pointer holds until endFrame() erases the
    // entry.
    Entry& entry = cache_[key];
    entry.lastUsed = frame_;
    if (shown.empty()) return nullptr;
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended_Wrapped(font, shown.c_str(), SDL_Color{255, 255, 255, 255}, std::max(wrapWidth, 0));
    if (!rendered) return nullptr;
    // White text: its alpha is the coverage, read straight from the rasteriser's 32-bit pixels.
    const SDL_PixelFormat& format = *rendered->format;
    // The loop below reads whole 32-bit pixels and needs an alpha channel.
    if (format.BytesPerPixel != 4 || format.Amask == 0) {
        SDL_FreeSurface(rendered);
        return nullptr;
    }
    std::vector<std::uint8_t> coverage(static_cast<std::size_t>(rendered->w) * rendered->h);
    SDL_LockSurface(rendered);
    for (int y = 0; y < rendered->h; ++y) {
        // Pitch counts bytes and may include padding, so the row is found before the cast to
        // pixels; the coverage rows are packed without padding.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const std::uint8_t*>(rendered->pixels) +
                                                          static_cast<std::ptrdiff_t>(y) * rendered->pitch);
        std::uint8_t* out = &coverage[static_cast<std::size_t>(y) * rendered->w];
        // With an alpha mask of 0xFF000000 and a shift of 24, pixel 0x80FFFFFF gives coverage
        // 0x80.
        for (int x = 0; x < rendered->w; ++x) out[x] = static_cast<std::uint8_t>((row[x] & format.Amask) >> format.Ashift);
    }
    SDL_UnlockSurface(rendered);
    entry.texture = Texture::fromCoverage(rendered->w, rendered->h, coverage.data(), rendered->w);
    SDL_FreeSurface(rendered);
    return &entry.texture;
}

// Measures afresh on each call and leaves the cache alone, so measuring does not keep a text's
// picture alive.
float TextRenderer::width(std::string_view text, const FontRef& fontRef, int pixelSize) {
    if (text.empty() || !available()) return 0;
    TTF_Font* font = fontStyleOf(fontRef) == FontStyle::Bold ? fonts_->bold : fonts_->regular;
    TTF_SetFontSize(font, std::clamp(pixelSize, 1, kLargestPixelSize));
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, providedOnly(font, text).c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

// Compares addresses across the whole cache, so its cost grows with the number of cached texts.
// Null matches none.
bool TextRenderer::owns(const Texture* texture) const {
    return std::any_of(cache_.begin(), cache_.end(), [&](const auto& kv) { return &kv.second.texture == texture; });
}

void TextRenderer::endFrame() {
    ++frame_;
    // A text last used at frame 10 stays while frame_ is at most 130 and goes when it reaches 131.
    // Erasing destroys the texture, so pointers from render() must not outlive it.
    std::erase_if(cache_, [this](const auto& kv) { return kv.second.lastUsed + kKeepFrames < frame_; });
}

}  // namespace platform::draw
