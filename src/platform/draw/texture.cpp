#include "platform/draw/texture.h"

#include <algorithm>

namespace platform::draw {

namespace {
// Levels stop once the picture is this small along its shorter side.
constexpr int kSmallestLevel = 4;
}  // namespace

Texture Texture::fromRgba(int width, int height, const std::uint8_t* rgba) {
    Texture t;
    if (width <= 0 || height <= 0) return t;
    Level base{width, height, std::vector<Pixel>(static_cast<std::size_t>(width) * height), {}};
    for (std::size_t i = 0; i < base.texels.size(); ++i) {
        const std::uint8_t* s = rgba + i * 4;
        std::uint32_t a = s[3];
        auto pm = [a](std::uint32_t c) { return (c * a + 127) / 255; };
        base.texels[i] = pack(pm(s[0]), pm(s[1]), pm(s[2]), a);
    }
    t.opaque_ = std::all_of(base.texels.begin(), base.texels.end(), [](Pixel p) { return alpha(p) == 255; });
    t.levels_.push_back(std::move(base));
    t.buildChain();
    return t;
}

Texture Texture::fromCoverage(int width, int height, const std::uint8_t* coverage, int pitch) {
    Texture t;
    if (width <= 0 || height <= 0) return t;
    Level base{width, height, {}, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height)};
    for (int y = 0; y < height; ++y)
        std::copy_n(coverage + static_cast<std::ptrdiff_t>(y) * pitch, width,
                    base.coverage.begin() + static_cast<std::ptrdiff_t>(y) * width);
    t.mask_ = true;
    t.levels_.push_back(std::move(base));
    t.buildCoverageChain();
    return t;
}

std::size_t Texture::levelFor(float texelsPerPixel) const {
    std::size_t i = 0;
    while (texelsPerPixel > 1.5f && i + 1 < levels_.size()) {
        texelsPerPixel *= 0.5f;
        ++i;
    }
    return i;
}

template <typename T, typename Average>
void Texture::halveUntilSmall(std::vector<T> Level::*texels, Average average) {
    while (true) {
        const Level& prev = levels_.back();
        if (prev.width / 2 < kSmallestLevel || prev.height / 2 < kSmallestLevel) return;
        Level next{prev.width / 2, prev.height / 2, {}, {}};
        std::vector<T>& out = next.*texels;
        const std::vector<T>& in = prev.*texels;
        out.resize(static_cast<std::size_t>(next.width) * next.height);
        for (int y = 0; y < next.height; ++y)
            for (int x = 0; x < next.width; ++x) {
                const T* r0 = &in[static_cast<std::size_t>(2 * y) * prev.width + 2 * x];
                const T* r1 = r0 + prev.width;
                out[static_cast<std::size_t>(y) * next.width + x] = average(r0[0], r0[1], r1[0], r1[1]);
            }
        levels_.push_back(std::move(next));
    }
}

void Texture::buildChain() {
    halveUntilSmall(&Level::texels,
                    [](Pixel a, Pixel b, Pixel c, Pixel d) { return mix(mix(a, b, 128), mix(c, d, 128), 128); });
}

// The same halving, one byte a texel: mixCoverage() is mix() of white texels.
void Texture::buildCoverageChain() {
    halveUntilSmall(&Level::coverage, [](std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        return static_cast<std::uint8_t>(mixCoverage(mixCoverage(a, b, 128), mixCoverage(c, d, 128), 128));
    });
}

const Texture* TextureSet::find(std::string_view name) {
    if (auto it = map_.find(name); it != map_.end()) return &it->second;
    if (!maker_) return nullptr;
    Texture made = maker_(name);
    if (made.empty()) return nullptr;
    return &map_.emplace(std::string(name), std::move(made)).first->second;
}

}  // namespace platform::draw
