#pragma once
// The blends of pixels.h on several pixels at once (SSE2), giving exactly the same bytes:
// every channel in its own 16-bit lane, two pixels to a register, so that no product or
// sum of the one-pixel forms overflows its lane.
#include <emmintrin.h>

#include <cstdint>

#include "platform/draw/pixels.h"

namespace platform::draw::wide {

// Two pixels, a channel to a 16-bit lane.
using Lanes = __m128i;

// Four packed pixels as two registers of lanes, and back.
inline void widen(__m128i four, Lanes& first, Lanes& second) {
    const __m128i zero = _mm_setzero_si128();
    first = _mm_unpacklo_epi8(four, zero);
    second = _mm_unpackhi_epi8(four, zero);
}
inline __m128i narrow(Lanes first, Lanes second) { return _mm_packus_epi16(first, second); }

// The same value in every lane of a pixel's channels: two pixels' weights, or one colour twice.
inline Lanes weights(std::uint32_t a, std::uint32_t b) {
    const auto x = static_cast<short>(a), y = static_cast<short>(b);
    return _mm_set_epi16(y, y, y, y, x, x, x, x);
}
inline Lanes twice(Pixel p) {
    Lanes one, unused;
    widen(_mm_set1_epi32(static_cast<int>(p)), one, unused);
    return one;
}

// mix(): p + (q - p) * t / 256 per channel, t in 0..255.
inline Lanes mix(Lanes p, Lanes q, Lanes t) {
    const Lanes s = _mm_sub_epi16(_mm_set1_epi16(256), t);
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(p, s), _mm_mullo_epi16(q, t)), 8);
}

// modulate(): the channel-wise product, (a·b + 127) / 255 with the division done exactly
// as (x + 1 + x / 256) / 256, which holds for every x up to 255·255 + 127.
inline Lanes modulate(Lanes p, Lanes m) {
    const Lanes x = _mm_add_epi16(_mm_mullo_epi16(p, m), _mm_set1_epi16(127));
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

// blendOver(): source over destination, the source premultiplied (so an alpha of 0 leaves
// the destination and 255 gives the source, as the one-pixel form's shortcuts do).
inline Lanes blendOver(Lanes dst, Lanes src) {
    const Lanes a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    const Lanes y = _mm_mullo_epi16(dst, _mm_sub_epi16(_mm_set1_epi16(255), a));
    const Lanes kept = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(y, _mm_set1_epi16(128)), _mm_srli_epi16(y, 8)), 8);
    return _mm_add_epi16(src, kept);
}

}  // namespace platform::draw::wide
