#include "platform/sdl/video.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>
#include <system_error>

namespace platform::sdl {

namespace {
bool set(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}
}  // namespace

void keepComposeTableIn(const std::filesystem::path& folder) {
#if defined(__linux__) && !defined(__ANDROID__)
    if (set("XCOMPOSECACHE") || folder.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // libX11 keeps its cache only in a folder that others cannot write to
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ec);
    if (!ec) setenv("XCOMPOSECACHE", folder.c_str(), 0);
#else
    (void)folder;
#endif
}

Video::Video() {
#if defined(__linux__) && !defined(__ANDROID__)
    // A desktop session names its display; without one, probing every driver only fills
    // the terminal with their complaints.
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER")) {
        error_ = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return;
    }
#endif
    // Touches arrive as touches only, and the mouse as the mouse only: the event
    // translation makes the first finger the pointer itself.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    started_ = true;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error_ = SDL_GetError();
        if (error_.empty()) error_ = "no video device";
        return;
    }
    // With no display SDL falls back to drawing nowhere; that is no window for a player,
    // unless someone asked for it by name.
    std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !(set("SDL_VIDEODRIVER") && driver == std::getenv("SDL_VIDEODRIVER"))) {
        error_ = "no display found; SDL could only offer its " + std::string(driver) + " driver";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return;
    }
    ok_ = true;
}

Video::~Video() {
    if (ok_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (started_) SDL_Quit();
}

}  // namespace platform::sdl
