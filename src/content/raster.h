#pragma once
// Painting into an Image: colours, and shapes composited "over" what is there.
// Pixel (x, y) covers [x, x+1) × [y, y+1); it is sampled at its centre.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "content/geometry.h"
#include "content/library.h"

namespace content {

struct Colour {
    float r = 0, g = 0, b = 0, a = 1;  // 0..1, straight alpha
};

inline constexpr Colour transparent{0, 0, 0, 0};

// 0xRRGGBB.
constexpr Colour hex(std::uint32_t rgb, float alpha = 1.0f) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}

inline Colour mix(Colour from, Colour to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

// rgb times brightness, clamped; alpha kept.
inline Colour scaled(Colour c, float brightness) {
    return {std::min(c.r * brightness, 1.0f), std::min(c.g * brightness, 1.0f), std::min(c.b * brightness, 1.0f), c.a};
}

inline Colour withAlpha(Colour c, float alpha) { return {c.r, c.g, c.b, alpha}; }

// `top` composited over `bottom`, both straight alpha.
inline Colour over(Colour top, Colour bottom) {
    float a = top.a + bottom.a * (1.0f - top.a);
    if (a <= 0.0f) return transparent;
    float keep = bottom.a * (1.0f - top.a);
    return {(top.r * top.a + bottom.r * keep) / a, (top.g * top.a + bottom.g * keep) / a,
            (top.b * top.a + bottom.b * keep) / a, a};
}

Image blankImage(int width, int height, Colour fill = transparent);

inline std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(static_cast<int>(v * 255.0f + 0.5f), 0, 255));  // branch-free
}

inline Colour pixelAt(const Image& image, int x, int y) {
    const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
    constexpr float k = 1.0f / 255.0f;
    return {p[0] * k, p[1] * k, p[2] * k, p[3] * k};
}

inline void setPixel(Image& image, int x, int y, Colour c) {
    std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
    p[0] = toByte(c.r);
    p[1] = toByte(c.g);
    p[2] = toByte(c.b);
    p[3] = toByte(c.a);
}

inline void blendPixel(Image& image, int x, int y, Colour c) {
    std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
    if (c.a >= 1.0f || p[3] == 0) {
        setPixel(image, x, y, c);
    } else if (p[3] == 255) {
        // Over an opaque pixel "over" is a plain blend, with no division.
        float keep = 1.0f - c.a;
        p[0] = toByte(c.r * c.a + p[0] * (keep / 255.0f));
        p[1] = toByte(c.g * c.a + p[1] * (keep / 255.0f));
        p[2] = toByte(c.b * c.a + p[2] * (keep / 255.0f));
    } else {
        setPixel(image, x, y, over(c, pixelAt(image, x, y)));
    }
}

struct Box {
    float left, top, right, bottom;
};

inline Box around(Vec2 centre, float radius) {
    return {centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius};
}

inline Box boxAround(Vec2 centre, Vec2 half) {
    return {centre.x - half.x, centre.y - half.y, centre.x + half.x, centre.y + half.y};
}

inline Box wholeOf(const Image& image) {
    return {0, 0, static_cast<float>(image.width), static_cast<float>(image.height)};
}

// The pixels [x0, x1) × [y0, y1) that `box` touches, within the image.
struct PixelRange {
    int x0, y0, x1, y1;
};

inline PixelRange pixelsIn(const Image& image, Box box) {
    return {std::max(0, static_cast<int>(std::floor(box.left))), std::max(0, static_cast<int>(std::floor(box.top))),
            std::min(image.width, static_cast<int>(std::ceil(box.right))),
            std::min(image.height, static_cast<int>(std::ceil(box.bottom)))};
}

// How much of a pixel a shape covers, from the signed distance at its centre.
inline float coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// Calls visit(x, y, centre) for every pixel whose centre lies in `box`.
template <class Visit>
void forEachPixel(const Image& image, Box box, Visit&& visit) {
    auto [x0, y0, x1, y1] = pixelsIn(image, box);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) visit(x, y, Vec2{x + 0.5f, y + 0.5f});
}

// Composites shader(p) over every pixel in `box`; the shader returns the colour
// to lay down with its alpha already times its coverage.
template <class Shader>
void shade(Image& image, Box box, Shader&& shader) {
    forEachPixel(image, box, [&](int x, int y, Vec2 p) {
        Colour c = shader(p);
        if (c.a > 0.0f) blendPixel(image, x, y, c);
    });
}

// Calls visit(x, y, p, d) for the pixels in `box` that the shape `sdf` may
// reach within `reach`, where d is the distance at p. It works in 4×4 blocks:
// a distance changes no faster than the point moves, so a block whose centre
// lies far enough outside is skipped, and the pixels of one far enough inside
// get d = -reach - 1 without the shape being measured at each.
template <class Sdf, class Visit>
void forEachNear(const Image& image, Box box, Sdf&& sdf, float reach, Visit&& visit) {
    constexpr int block = 4;
    constexpr float spread = 2.13f;  // from a block's centre to its farthest pixel centre
    auto [x0, y0, x1, y1] = pixelsIn(image, box);
    for (int by = y0; by < y1; by += block)
        for (int bx = x0; bx < x1; bx += block) {
            int ex = std::min(bx + block, x1), ey = std::min(by + block, y1);
            float d = sdf(Vec2{(bx + ex) / 2.0f, (by + ey) / 2.0f});
            if (d > reach + spread) continue;
            bool deep = d < -reach - spread;
            for (int y = by; y < ey; ++y)
                for (int x = bx; x < ex; ++x) {
                    Vec2 p{x + 0.5f, y + 0.5f};
                    visit(x, y, p, deep ? -reach - 1 : sdf(p));
                }
        }
}

// Composites shader(p, d) over the pixels of `box` that the shape `sdf` reaches
// within `reach`; d is as forEachNear gives it.
template <class Sdf, class Shader>
void shadeShape(Image& image, Box box, Sdf&& sdf, float reach, Shader&& shader) {
    forEachNear(image, box, sdf, reach, [&](int x, int y, Vec2 p, float d) {
        Colour c = shader(p, d);
        if (c.a > 0.0f) blendPixel(image, x, y, c);
    });
}

// Fills the shape given by `sdf` (which must lie inside `box`) with one colour.
template <class Sdf>
void fill(Image& image, Box box, Colour colour, Sdf&& sdf) {
    const std::uint8_t solid[4] = {toByte(colour.r), toByte(colour.g), toByte(colour.b), toByte(colour.a)};
    const bool opaque = colour.a >= 1.0f;
    Box grown{box.left - 1, box.top - 1, box.right + 1, box.bottom + 1};
    forEachNear(image, grown, sdf, 0.5f, [&](int x, int y, Vec2, float d) {
        float cover = coverage(d);
        if (cover <= 0.0f) return;
        std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
        if (cover >= 1.0f && (opaque || p[3] == 0))  // fully covered, nothing to show through
            std::memcpy(p, solid, 4);
        else
            blendPixel(image, x, y, withAlpha(colour, colour.a * cover));
    });
}

// An axis-aligned rectangle, with exact partial coverage along its edges.
inline void fillRect(Image& image, Box box, Colour colour) {
    auto overlap = [](float from, float to, int cell) {
        return std::clamp(std::min(to, cell + 1.0f) - std::max(from, static_cast<float>(cell)), 0.0f, 1.0f);
    };
    const std::uint8_t solid[4] = {toByte(colour.r), toByte(colour.g), toByte(colour.b), 255};
    const bool opaque = colour.a >= 1.0f;
    auto [x0, y0, x1, y1] = pixelsIn(image, box);
    // Columns [inner0, inner1) lie wholly inside.
    int inner0 = std::max(x0, static_cast<int>(std::ceil(box.left)));
    int inner1 = std::min(x1, static_cast<int>(std::floor(box.right)));
    for (int y = y0; y < y1; ++y) {
        float cy = overlap(box.top, box.bottom, y);
        std::uint8_t* row = &image.rgba[static_cast<std::size_t>(y) * image.width * 4];
        for (int x = x0; x < x1; ++x) {
            bool inside = x >= inner0 && x < inner1;
            float cover = cy * (inside ? 1.0f : overlap(box.left, box.right, x));
            if (opaque && cover >= 1.0f)
                std::memcpy(row + x * 4, solid, 4);
            else if (cover > 0.0f)
                blendPixel(image, x, y, withAlpha(colour, colour.a * cover));
        }
    }
}

}  // namespace content
