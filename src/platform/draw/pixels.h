#pragma once
// Packed pixels: one 32-bit word per pixel whose bytes in memory are R, G, B, A (the
// RGBA32 layout of a little-endian machine). Colours inside the renderer are premultiplied
// by their alpha, so that blending is one multiply-add per channel.
#include <bit>
#include <cstdint>

#include "platform/core/math.h"

namespace platform::draw {

static_assert(std::endian::native == std::endian::little, "pixels are packed for little-endian machines");

using Pixel = std::uint32_t;

inline constexpr Pixel pack(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    return r | (g << 8) | (b << 16) | (a << 24);
}
inline constexpr std::uint32_t red(Pixel p) { return p & 0xFF; }
inline constexpr std::uint32_t green(Pixel p) { return (p >> 8) & 0xFF; }
inline constexpr std::uint32_t blue(Pixel p) { return (p >> 16) & 0xFF; }
inline constexpr std::uint32_t alpha(Pixel p) { return p >> 24; }

// A coordinate as a whole pixel (dropping the fraction), held far outside any screen so that
// wild geometry ends up clipped instead of overflowing.
inline int wholePixel(float v) {
    constexpr float kFar = 1 << 24;
    return static_cast<int>(v != v ? 0.0f : clamp(v, -kFar, kFar));
}

// A straight-alpha colour of the scene, premultiplied and packed.
inline Pixel premultiplied(Color c) {
    auto byte = [](float v) { return static_cast<std::uint32_t>(clamp(v, 0, 1) * 255.0f + 0.5f); };
    float a = clamp(c.a, 0, 1);
    return pack(byte(c.r * a), byte(c.g * a), byte(c.b * a), byte(a));
}

// Source over destination, source premultiplied.
inline Pixel blendOver(Pixel dst, Pixel src) {
    std::uint32_t sa = alpha(src);
    if (sa == 255) return src;
    if (sa == 0) return dst;
    std::uint32_t inv = 255 - sa;
    std::uint32_t rb = (dst & 0x00FF00FF) * inv;
    std::uint32_t ag = ((dst >> 8) & 0x00FF00FF) * inv;
    rb = ((rb + 0x00800080 + ((rb >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
    ag = (ag + 0x00800080 + ((ag >> 8) & 0x00FF00FF)) & 0xFF00FF00;
    return src + (rb | ag);
}

// Every channel times f / 256, f in 0..256.
inline Pixel scaled(Pixel p, std::uint32_t f) {
    std::uint32_t rb = (((p & 0x00FF00FF) * f) >> 8) & 0x00FF00FF;
    std::uint32_t ag = (((p >> 8) & 0x00FF00FF) * f) & 0xFF00FF00;
    return rb | ag;
}

// p + (q - p) * t / 256 per channel, t in 0..256.
inline Pixel mix(Pixel p, Pixel q, std::uint32_t t) {
    std::uint32_t s = 256 - t;
    std::uint32_t rb = (((p & 0x00FF00FF) * s + (q & 0x00FF00FF) * t) >> 8) & 0x00FF00FF;
    std::uint32_t ag = (((p >> 8) & 0x00FF00FF) * s + ((q >> 8) & 0x00FF00FF) * t) & 0xFF00FF00;
    return rb | ag;
}

// White of coverage c (premultiplied: every channel c), as a coverage mask's texel is drawn.
inline constexpr Pixel whiteOf(std::uint32_t c) { return c * 0x01010101u; }

// mix() of two coverages: whiteOf(mixCoverage(p, q, t)) == mix(whiteOf(p), whiteOf(q), t).
inline constexpr std::uint32_t mixCoverage(std::uint32_t p, std::uint32_t q, std::uint32_t t) {
    return (p * (256 - t) + q * t) >> 8;
}

// Channel-wise product of two premultiplied colours (a texel tinted by a colour).
inline Pixel modulate(Pixel p, Pixel m) {
    auto ch = [](std::uint32_t a, std::uint32_t b) { return (a * b + 127) / 255; };
    return pack(ch(red(p), red(m)), ch(green(p), green(m)), ch(blue(p), blue(m)), ch(alpha(p), alpha(m)));
}

}  // namespace platform::draw
