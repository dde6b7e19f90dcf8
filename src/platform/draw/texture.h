#pragma once
// Pictures the renderer samples: premultiplied, with a chain of halved copies so that a
// picture drawn small stays smooth instead of shimmering.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/draw/pixels.h"

namespace platform::draw {

class Texture {
public:
    struct Level {
        int width = 0, height = 0;
        std::vector<Pixel> texels;            // row 0 at the top; empty for a coverage mask
        std::vector<std::uint8_t> coverage;   // a coverage mask's texels, a byte each (a quarter of the room)
        bool isCoverage() const { return !coverage.empty(); }
        Pixel texel(std::size_t i) const { return coverage.empty() ? texels[i] : whiteOf(coverage[i]); }
    };

    Texture() = default;
    // From straight-alpha RGBA bytes, row 0 at the top.
    static Texture fromRgba(int width, int height, const std::uint8_t* rgba);
    // From a coverage mask: white of that coverage (glyphs), kept as one byte a texel.
    static Texture fromCoverage(int width, int height, const std::uint8_t* coverage, int pitch);

    int width() const { return levels_.empty() ? 0 : levels_[0].width; }
    int height() const { return levels_.empty() ? 0 : levels_[0].height; }
    bool empty() const { return levels_.empty(); }
    // One texel all over (plain colour fills need no sampling).
    bool solid() const { return width() == 1 && height() == 1; }
    // No texel lets anything behind it show.
    bool opaque() const { return opaque_; }
    const Level& level(std::size_t i) const { return levels_[i < levels_.size() ? i : levels_.size() - 1]; }
    std::size_t levels() const { return levels_.size(); }
    // The level whose texels are about one pixel apart, when texelsPerPixel texels of the
    // full-size picture fall on one pixel.
    std::size_t levelFor(float texelsPerPixel) const;
    // Made from a coverage mask (a text's picture).
    bool isMask() const { return mask_; }

private:
    std::vector<Level> levels_;
    bool opaque_ = false;
    bool mask_ = false;
    void buildChain();
    void buildCoverageChain();
    // Adds levels of half the size until the shorter side is small; each texel of a level is
    // average(top left, top right, bottom left, bottom right) of the four under it.
    template <typename T, typename Average>
    void halveUntilSmall(std::vector<T> Level::*texels, Average average);
};

// Textures by content name, added or made by a maker the first time a name is asked for.
// Textures stay where they are once made, so the renderer may hold on to them. Made on
// the frame's own thread (while the draw list is recorded), never by the band workers.
class TextureSet {
public:
    // An empty texture: the maker has no picture of that name.
    using Maker = std::function<Texture(std::string_view name)>;

    TextureSet() = default;
    explicit TextureSet(Maker maker) : maker_(std::move(maker)) {}

    void add(std::string name, Texture texture) { map_.insert_or_assign(std::move(name), std::move(texture)); }
    const Texture* find(std::string_view name);
    // Is it made (or added) already? Makes nothing.
    bool holds(std::string_view name) const { return map_.find(name) != map_.end(); }
    // How many textures there are so far.
    std::size_t size() const { return map_.size(); }

private:
    Maker maker_;
    std::map<std::string, Texture, std::less<>> map_;
};

}  // namespace platform::draw
