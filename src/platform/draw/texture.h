#pragma once
// Pictures the renderer samples: premultiplied, with a chain of halved copies so that a
// picture drawn small stays smooth instead of shimmering. The halved copies are made the
// first time a draw asks for one of them, all at once: a picture only ever drawn at its
// size or larger (the pitch, the banners, the pages) holds its full-size texels alone.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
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

    int width() const { return held_ ? held_->full.width : 0; }
    int height() const { return held_ ? held_->full.height : 0; }
    bool empty() const { return !held_; }
    // One texel all over (plain colour fills need no sampling).
    bool solid() const { return width() == 1 && height() == 1; }
    // No texel lets anything behind it show.
    bool opaque() const { return opaque_; }
    // Level 0 is the full-size picture; asking for a smaller one makes the halved copies if
    // they are not made yet. Safe from several threads at once (the band workers); the level
    // stays where it is for the texture's life, moves included.
    const Level& level(std::size_t i) const;
    // How many levels there are, made or not: it follows from the size.
    std::size_t levels() const { return levels_; }
    // The level whose texels are about one pixel apart, when texelsPerPixel texels of the
    // full-size picture fall on one pixel. Makes nothing.
    std::size_t levelFor(float texelsPerPixel) const;
    // Made from a coverage mask (a text's picture).
    bool isMask() const { return mask_; }
    // Are the halved copies made yet? Makes nothing.
    bool halvedCopiesMade() const;

private:
    // Kept apart from the texture so that it stays movable and its levels stay put.
    struct Held {
        Level full;
        std::mutex halving;              // held while the copies are made
        std::atomic<bool> made = false;  // set once they are, never cleared
        std::vector<Level> halved;       // level 1 onwards
    };
    std::unique_ptr<Held> held_;
    std::size_t levels_ = 0;
    bool opaque_ = false;
    bool mask_ = false;
    explicit Texture(Level full, bool mask);
    void makeHalvedCopies() const;
    // Levels of half the size until the shorter side is small; each texel of a level is
    // average(top left, top right, bottom left, bottom right) of the four under it.
    template <typename T, typename Average>
    void halveUntilSmall(std::vector<T> Level::*texels, Average average) const;
};

// Textures by content name, made by a maker the first time a name is asked for. A texture
// stays where it is until it is let go, so the renderer may hold on to it between frames;
// one let go is made again when it is next asked for. Made and let go on the frame's own
// thread (while the draw list is recorded), never while the band workers draw.
class TextureSet {
public:
    // An empty texture: the maker has no picture of that name.
    using Maker = std::function<Texture(std::string_view name)>;
    using Names = std::set<std::string, std::less<>>;

    TextureSet() = default;
    explicit TextureSet(Maker maker) : maker_(std::move(maker)) {}

    const Texture* find(std::string_view name);
    // Is it made already? Makes nothing.
    bool holds(std::string_view name) const { return map_.find(name) != map_.end(); }
    // How many textures there are now.
    std::size_t size() const { return map_.size(); }
    // Lets go of every texture not named (those of the pages left behind when a scene loads).
    void keepOnly(const Names& names);
    // Changes whenever a texture is let go: whoever keeps texture pointers from one frame to
    // the next forgets them when it does, as an address let go may be a new texture's later.
    std::uint64_t generation() const { return generation_; }

private:
    Maker maker_;
    std::map<std::string, Texture, std::less<>> map_;
    std::uint64_t generation_ = 0;
};

}  // namespace platform::draw
