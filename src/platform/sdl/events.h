#pragma once
// SDL events into the engine's Input. Screen positions become drawable pixels with the
// origin at the bottom left. The mouse's left button is the pointer; with touches, every
// finger is a touch and the first finger down is also the pointer until it lifts. The
// back key of a device counts as Escape. Typed text and Backspace go to the focused text
// field, if there is one. The window's focus goes to Input; minimising and showing it again
// are effects for the frame loop, which stops while the window is hidden.
#include <SDL.h>

#include <map>
#include <optional>
#include <string>

#include "platform/core/input.h"
#include "platform/core/math.h"

namespace platform {
class UITextField;
}

namespace platform::sdl {

// The game's name for a key ("Escape", "P", "Space", "Return", "Backspace", "7"), or empty.
std::string keyName(SDL_Keycode key);

// What an event asks of the backend, beyond input.
struct EventEffects {
    bool quit = false;
    bool toggleFullscreen = false;
    bool background = false;  // minimised or sent to the background: save now
    std::optional<bool> hidden;  // the window was minimised (true) or shown again (false)
    bool exposed = false;        // what the window showed may be lost (uncovered, resized)
};

class EventTranslator {
public:
    // windowSize in window points (mouse positions), drawableSize in pixels; typing goes to
    // `focused` (may be null).
    void handle(const SDL_Event& event, Input& input, UITextField* focused, Vec2 windowSize, Vec2 drawableSize,
                EventEffects& effects);

private:
    std::map<SDL_FingerID, int> touchIds_;  // SDL's fingers to the game's small touch ids
    std::optional<SDL_FingerID> pointerFinger_;
    int touchIdFor(SDL_FingerID finger, bool began);
};

}  // namespace platform::sdl
