#pragma once
// SDL's video for the window tests: the offscreen driver, which makes windows with surfaces
// and needs no display, and the one window a test has opened.
#include <SDL.h>

namespace testsupport {

// Starts the offscreen driver for the life of the object (unless video is started already,
// when ok() is false) and stops it after, however the test ends.
class OffscreenVideo {
public:
    OffscreenVideo() : ok_(SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_VideoInit("offscreen") == 0) {}
    ~OffscreenVideo() {
        if (ok_) SDL_VideoQuit();
    }
    OffscreenVideo(const OffscreenVideo&) = delete;
    OffscreenVideo& operator=(const OffscreenVideo&) = delete;
    bool ok() const { return ok_; }

private:
    bool ok_;
};

// The one window there is; the game's Window keeps its SDL handle to itself.
inline SDL_Window* onlyWindow() {
    for (Uint32 id = 1; id < 1000; ++id)
        if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
    return nullptr;
}

}  // namespace testsupport
