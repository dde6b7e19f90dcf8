#pragma once
// Copying the software renderer's picture onto a window's surface. Our pixels are R, G, B, A
// in memory; most desktops' surfaces are B, G, R, X, which SDL's general converter handles a
// pixel at a time at about the cost of drawing the whole frame. The layouts a window has in
// practice are copied here a row at a time; any other is left to SDL.
#include "platform/draw/framebuffer.h"

struct SDL_Surface;

namespace platform::sdl {

// The picture onto a surface of the same size: false, and nothing written, when the
// surface's layout is not one of the 32-bit ones this knows.
bool copyToSurface(const draw::Framebuffer& picture, SDL_Surface& surface);

}  // namespace platform::sdl
