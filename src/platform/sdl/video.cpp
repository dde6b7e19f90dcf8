#include "platform/sdl/video.h"

#include <SDL.h>

namespace platform::sdl {

Video::Video() {
    // Touches arrive as touches only, and the mouse as the mouse only: the event
    // translation makes the first finger the pointer itself.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error_ = SDL_GetError();
        if (error_.empty()) error_ = "no video device";
        return;
    }
    ok_ = true;
}

Video::~Video() {
    if (ok_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    SDL_Quit();
}

}  // namespace platform::sdl
