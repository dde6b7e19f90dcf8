/*
 * Moves our pixels into the byte order of a window surface, either in place or by copying rows.
 * orderOf sorts the surface's format into one of three cases, and the other two functions act on
 * that answer, leaving Other untouched.
 */
#include "platform/sdl/surface_copy.h"

#include <SDL.h>

#include <algorithm>

namespace platform::sdl {

namespace {
// Green and alpha stay put while the outer colour bytes trade places: 0xFF112233 becomes
// 0xFF332211. Applying it twice restores the pixel, so callers must not reorder the same picture
// again.
constexpr auto swappedRedBlue = [](draw::Pixel p) {
    return (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
};
}  // namespace

SurfaceOrder orderOf(const SDL_Surface& surface) {
    // SDL names packed formats from the high byte down: ARGB8888 is B, G, R, A in memory.
    switch (surface.format->format) {
        case SDL_PIXELFORMAT_ABGR8888:
        case SDL_PIXELFORMAT_XBGR8888: return SurfaceOrder::Same;
        case SDL_PIXELFORMAT_ARGB8888:
        case SDL_PIXELFORMAT_XRGB8888: return SurfaceOrder::RedBlueSwapped;
        default: return SurfaceOrder::Other;
    }
}

void putInOrder(std::span<draw::Pixel> pixels, SurfaceOrder order) {
    if (order == SurfaceOrder::RedBlueSwapped) std::ranges::transform(pixels, pixels.begin(), swappedRedBlue);
}

bool copyToSurface(const draw::Framebuffer& picture, SDL_Surface& surface) {
    const SurfaceOrder order = orderOf(surface);
    if (order == SurfaceOrder::Other || surface.w != picture.width() || surface.h != picture.height()) return false;
    // A failed lock also returns false with nothing written.
    if (SDL_MUSTLOCK(&surface) && SDL_LockSurface(&surface) != 0) return false;
    const auto width = static_cast<std::size_t>(picture.width());
    for (int y = 0; y < picture.height(); ++y) {
        const auto from = picture.pixels().subspan(static_cast<std::size_t>(y) * width, width);
        // The pitch counts bytes and may include padding, so the row's start is found in bytes
        // before the cast to pixels.
        auto* to = reinterpret_cast<draw::Pixel*>(static_cast<Uint8*>(surface.pixels) +
                                                  static_cast<std::size_t>(y) * surface.pitch);
        if (order == SurfaceOrder::Same)
            std::ranges::copy(from, to);
        else
            std::ranges::transform(from, to, swappedRedBlue);
    }
    if (SDL_MUSTLOCK(&surface)) SDL_UnlockSurface(&surface);
    return true;
}

}  // namespace platform::sdl
