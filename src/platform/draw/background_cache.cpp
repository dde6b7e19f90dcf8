/*
 * Counts the leading commands two frames share and stores the picture they draw without its alpha
 * bytes. plan() comes first: when it asks for a redraw, the caller draws that many commands and
 * hands the result to keep(), after which copy() can restore it in later frames. kept_ says how
 * many commands rgb_ stands for, and 0 means none.
 */
#include "platform/draw/background_cache.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::draw {

namespace {

constexpr Pixel kOpaque = pack(0, 0, 0, 255);

void store(std::uint8_t* at, std::uint32_t w) { std::memcpy(at, &w, 4); }

// n pixels to 3n bytes, four pixels to three words at a time
void packRow(const Pixel* from, std::uint8_t* to, int n) {
    int x = 0;
    for (; x + 4 <= n; x += 4, from += 4, to += 12) {
        // Masking drops the pixel's top byte, alpha, and the next pixel's first byte fills the
        // gap: R0 G0 B0 R1 in memory. It takes a little-endian machine to match the byte loop
        // below.
        store(to, (from[0] & 0xFFFFFF) | (from[1] << 24));
        store(to + 4, ((from[1] >> 8) & 0xFFFF) | (from[2] << 16));
        store(to + 8, ((from[2] >> 16) & 0xFF) | (from[3] << 8));
    }
    for (; x < n; ++x, ++from, to += 3) {
        to[0] = static_cast<std::uint8_t>(red(*from));
        to[1] = static_cast<std::uint8_t>(green(*from));
        to[2] = static_cast<std::uint8_t>(blue(*from));
    }
}

#if defined(__SSE2__)
// Four pixels from the bytes 0-11 of v.
__m128i fourFrom(__m128i v) {
    // A shift by 3 bytes brings the next pixel to the front, so each 32-bit lane starts with its
    // own three bytes; the fourth belongs to a neighbour and is replaced by alpha 255.
    const __m128i p01 = _mm_unpacklo_epi32(v, _mm_srli_si128(v, 3));
    const __m128i p23 = _mm_unpacklo_epi32(_mm_srli_si128(v, 6), _mm_srli_si128(v, 9));
    return _mm_or_si128(_mm_and_si128(_mm_unpacklo_epi64(p01, p23), _mm_set1_epi32(0x00FFFFFF)),
                        _mm_set1_epi32(static_cast<int>(kOpaque)));
}
#endif

// 3n bytes to n pixels, eight at a time from two loads that stay inside their 24 bytes
void unpackRow(const std::uint8_t* from, Pixel* to, int n) {
    int x = 0;
#if defined(__SSE2__)
    for (; x + 8 <= n; x += 8, from += 24, to += 8) {
        const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        // Bytes 8 to 23, of which 12 to 23 are needed, hence the shift by 4 below; a load at 12
        // would read up to byte 27.
        const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 8));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to), fourFrom(first));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 4), fourFrom(_mm_srli_si128(second, 4)));
    }
#endif
    for (; x < n; ++x, from += 3, ++to) *to = pack(from[0], from[1], from[2], 255);
}

}  // namespace

BackgroundCache::Plan BackgroundCache::plan(const std::vector<DrawCommand>& commands,
                                            const std::vector<DrawCommand>& previous, int width, int height,
                                            const Keepable& keepable) {
    std::size_t same = 0;
    while (same < commands.size() && same < previous.size() && commands[same] == previous[same] &&
           keepable(commands[same]))
        ++same;
    const bool sameSize = width_ == width && height_ == height;
    // What the picture holds equals the previous frame's first kept_ commands.
    if (kept_ > 0 && sameSize && same >= kept_) return {kept_, false};
    // With 5 kept and 8 now the same, the 5 are still copied and the picture does not grow. With
    // only 3 the same, it is redrawn for 3.
    kept_ = same;
    if (kept_ == 0) return {};
    // width_ and height_ describe rgb_, so they change only together with it.
    if (!sameSize) {
        width_ = width;
        height_ = height;
        // every byte is written by keep() before copy() reads it
        rgb_.reset(new std::uint8_t[static_cast<std::size_t>(width) * height * 3]);
    }
    return {kept_, true};
}

void BackgroundCache::keep(const Framebuffer& drawn, PixelBox rows) {
    rows = rows.intersect(drawn.box()).intersect({0, 0, width_, height_});
    for (int y = rows.y0; y < rows.y1; ++y)
        packRow(drawn.pixels().data() + static_cast<std::size_t>(y) * drawn.width() + rows.x0, &rgb_[(static_cast<std::size_t>(y) * width_ + rows.x0) * 3], rows.x1 - rows.x0);
}

void BackgroundCache::copy(Framebuffer& target, PixelBox area) const {
    area = area.intersect(target.box()).intersect({0, 0, width_, height_});
    for (int y = area.y0; y < area.y1; ++y)
        unpackRow(&rgb_[(static_cast<std::size_t>(y) * width_ + area.x0) * 3], &target.at(area.x0, y), area.x1 - area.x0);
}

}  // namespace platform::draw
