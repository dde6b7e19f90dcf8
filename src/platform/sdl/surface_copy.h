#pragma once
// The software renderer's picture on a window's surface. Our pixels are R, G, B, A in
// memory; most desktops' surfaces are B, G, R, X, which SDL's general converter handles a
// pixel at a time at about the cost of drawing the whole frame. The layouts a window has in
// practice take our pixels as they are or with red and blue swapped, a row at a time, and
// the picture can even be drawn on the surface itself and put in order there; any other
// layout is left to SDL.
#include <span>

#include "platform/draw/framebuffer.h"

struct SDL_Surface;

namespace platform::sdl {

enum class SurfaceOrder {
    Same,            // R, G, B, A (or X) in memory, as ours
    RedBlueSwapped,  // B, G, R, A (or X)
    Other,           // any other layout: SDL converts
};
SurfaceOrder orderOf(const SDL_Surface& surface);

// Our pixels put in a surface's order where they stand (a picture drawn on the surface).
void putInOrder(std::span<draw::Pixel> pixels, SurfaceOrder order);

// The picture onto a surface of the same size: false, and nothing written, when the
// surface's layout is Other or its size differs.
bool copyToSurface(const draw::Framebuffer& picture, SDL_Surface& surface);

}  // namespace platform::sdl
