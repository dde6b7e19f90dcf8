#include "platform/sdl/surface_copy.h"

#include <SDL.h>

#include <cstring>

namespace platform::sdl {

bool copyToSurface(const draw::Framebuffer& picture, SDL_Surface& surface) {
    const Uint32 format = surface.format->format;
    // SDL names packed formats from the high byte down: ARGB8888 is B, G, R, A in memory.
    const bool swapped = format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_XRGB8888;
    const bool same = format == SDL_PIXELFORMAT_ABGR8888 || format == SDL_PIXELFORMAT_XBGR8888;
    if (!(swapped || same) || surface.w != picture.width || surface.h != picture.height) return false;
    if (SDL_MUSTLOCK(&surface) && SDL_LockSurface(&surface) != 0) return false;
    const auto width = static_cast<std::size_t>(picture.width);
    for (int y = 0; y < picture.height; ++y) {
        const draw::Pixel* from = picture.pixels.data() + static_cast<std::size_t>(y) * width;
        auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface.pixels) + static_cast<std::size_t>(y) * surface.pitch);
        if (same) {
            std::memcpy(to, from, width * sizeof(draw::Pixel));
            continue;
        }
        for (std::size_t x = 0; x < width; ++x) {
            const draw::Pixel p = from[x];
            to[x] = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
        }
    }
    if (SDL_MUSTLOCK(&surface)) SDL_UnlockSurface(&surface);
    return true;
}

}  // namespace platform::sdl
