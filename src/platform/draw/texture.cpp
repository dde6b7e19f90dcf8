/*
 * Holds pictures as premultiplied texels, or as bytes of coverage, with smaller copies for drawing
 * them reduced. The number of levels is fixed by the size at construction, but the copies are made
 * under a lock when level() is first asked for one, possibly by several threads at once.
 * TextureSet maps names to such pictures and changes its generation when it lets some go, for
 * whoever holds pointers to them.
 */
#include "platform/draw/texture.h"

#include <algorithm>

namespace platform::draw {

namespace {
// Levels stop once the picture is this small along its shorter side.
constexpr int kSmallestLevel = 4;

bool halvable(int width, int height) { return width / 2 >= kSmallestLevel && height / 2 >= kSmallestLevel; }

// 100x20 has three levels: 100x20, 50x10 and 25x5; the next would be 12x2, too low.
// halveUntilSmall() uses the same test, so it makes exactly levels_ - 1 copies.
std::size_t levelsOf(int width, int height) {
    std::size_t n = 1;
    for (; halvable(width, height); width /= 2, height /= 2) ++n;
    return n;
}
}  // namespace

Texture::Texture(Level full, bool mask)
    : held_(std::make_unique<Held>()), levels_(levelsOf(full.width, full.height)), mask_(mask) {
    // A mask has no texels, and all_of() is true of an empty range, hence the test of mask. This
    // must read full before the move below.
    opaque_ = !mask && std::all_of(full.texels.begin(), full.texels.end(), [](Pixel p) { return alpha(p) == 255; });
    held_->full = std::move(full);
}

Texture Texture::fromRgba(int width, int height, const std::uint8_t* rgba) {
    if (width <= 0 || height <= 0) return {};
    Level full{width, height, std::vector<Pixel>(static_cast<std::size_t>(width) * height), {}};
    for (std::size_t i = 0; i < full.texels.size(); ++i) {
        const std::uint8_t* s = rgba + i * 4;
        std::uint32_t a = s[3];
        // Rounds to nearest: 200 at alpha 128 gives (25600 + 127) / 255 = 100.
        auto pm = [a](std::uint32_t c) { return (c * a + 127) / 255; };
        full.texels[i] = pack(pm(s[0]), pm(s[1]), pm(s[2]), a);
    }
    return Texture(std::move(full), false);
}

Texture Texture::fromCoverage(int width, int height, const std::uint8_t* coverage, int pitch) {
    if (width <= 0 || height <= 0) return {};
    Level full{width, height, {}, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height)};
    for (int y = 0; y < height; ++y)
        std::copy_n(coverage + static_cast<std::ptrdiff_t>(y) * pitch, width,
                    full.coverage.begin() + static_cast<std::ptrdiff_t>(y) * width);
    return Texture(std::move(full), true);
}

const Texture::Level& Texture::level(std::size_t i) const {
    if (i == 0 || levels_ == 1) return held_->full;
    makeHalvedCopies();
    // An index past the end gives the smallest level. halved starts at level 1, hence the - 1.
    return held_->halved[std::min(i, levels_ - 1) - 1];
}

bool Texture::halvedCopiesMade() const { return held_ && held_->made.load(std::memory_order_acquire); }

std::size_t Texture::levelFor(float texelsPerPixel) const {
    std::size_t i = 0;
    // 4 texels a pixel become 2, then 1, which gives level 2 if the picture has that many; 1.5 or
    // less stays at full size.
    while (texelsPerPixel > 1.5f && i + 1 < levels_) {
        texelsPerPixel *= 0.5f;
        ++i;
    }
    return i;
}

template <typename T, typename Average>
void Texture::halveUntilSmall(std::vector<T> Level::*texels, Average average) const {
    std::vector<Level>& halved = held_->halved;
    // prev points into halved, so the room is reserved first: a push_back() that moved the levels
    // would leave it dangling.
    halved.reserve(levels_ - 1);
    for (const Level* prev = &held_->full; halvable(prev->width, prev->height); prev = &halved.back()) {
        Level next{prev->width / 2, prev->height / 2, {}, {}};
        std::vector<T>& out = next.*texels;
        const std::vector<T>& in = (*prev).*texels;
        out.resize(static_cast<std::size_t>(next.width) * next.height);
        for (int y = 0; y < next.height; ++y)
            for (int x = 0; x < next.width; ++x) {
                // An odd last column or row is left out: 25 columns become 12, made from columns 0
                // to 23.
                const T* r0 = &in[static_cast<std::size_t>(2 * y) * prev->width + 2 * x];
                const T* r1 = r0 + prev->width;
                out[static_cast<std::size_t>(y) * next.width + x] = average(r0[0], r0[1], r1[0], r1[1]);
            }
        halved.push_back(std::move(next));
    }
}

// Made by the first draw that needs them; a draw on another band worker that needs them
// meanwhile waits for them rather than making its own.
void Texture::makeHalvedCopies() const {
    if (held_->made.load(std::memory_order_acquire)) return;
    std::lock_guard<std::mutex> making(held_->halving);
    // Checked again because another thread may have made them while this one waited. The mutex
    // orders this read; the acquire above pairs with the release below for threads that skip the
    // lock.
    if (held_->made.load(std::memory_order_relaxed)) return;
    if (mask_) {
        // The same halving, one byte a texel: mixCoverage() is mix() of white texels.
        halveUntilSmall(&Level::coverage, [](std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
            return static_cast<std::uint8_t>(mixCoverage(mixCoverage(a, b, 128), mixCoverage(c, d, 128), 128));
        });
    } else {
        halveUntilSmall(&Level::texels,
                        [](Pixel a, Pixel b, Pixel c, Pixel d) { return mix(mix(a, b, 128), mix(c, d, 128), 128); });
    }
    held_->made.store(true, std::memory_order_release);
}

const Texture* TextureSet::find(std::string_view name) {
    if (auto it = map_.find(name); it != map_.end()) return &it->second;
    if (!maker_) return nullptr;
    Texture made = maker_(name);
    // A name without a picture is not stored, so the maker is asked again next time.
    if (made.empty()) return nullptr;
    return &map_.emplace(std::string(name), std::move(made)).first->second;
}

void TextureSet::keepOnly(const Names& names) {
    if (std::erase_if(map_, [&names](const auto& kv) { return !names.contains(kv.first); }) > 0) ++generation_;
}

}  // namespace platform::draw
