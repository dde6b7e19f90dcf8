/*
 * Turns one SDL event at a time into queued input, edits of the focused text field, or flags in
 * the caller's effects. The translator remembers which fingers are down and which of them drives
 * the pointer, so a finger's down, motion and up events must pass through the same translator in
 * that order. Mouse and finger positions start from different SDL units, but both reach Input in
 * the same drawable pixels.
 */
#include "platform/sdl/events.h"

#include "platform/ui/ui.h"

namespace platform::sdl {

// The arithmetic works because SDL's letter and digit keycodes are consecutive ASCII values:
// SDLK_c is 2 past SDLK_a, giving "C". An empty name makes handle drop the key.
std::string keyName(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return std::string(1, static_cast<char>('A' + (key - SDLK_a)));
    if (key >= SDLK_0 && key <= SDLK_9) return std::string(1, static_cast<char>('0' + (key - SDLK_0)));
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return "Escape";
        case SDLK_SPACE: return "Space";
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return "Return";
        case SDLK_BACKSPACE: return "Backspace";
        case SDLK_TAB: return "Tab";
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return "Shift";
        case SDLK_LEFT: return "Left";
        case SDLK_RIGHT: return "Right";
        case SDLK_UP: return "Up";
        case SDLK_DOWN: return "Down";
        default: return {};
    }
}

// A finger keeps its id until it lifts. A new one gets the lowest free id: with 0 and 1 held,
// lifting 0 gives 0 to the next finger. Motion or lift of a finger whose press was never seen
// yields -1, and handle ignores it.
int EventTranslator::touchIdFor(SDL_FingerID finger, bool began) {
    if (auto it = touchIds_.find(finger); it != touchIds_.end()) return it->second;
    if (!began) return -1;
    auto taken = [this](int id) {
        for (auto& [f, used] : touchIds_)
            if (used == id) return true;
        return false;
    };
    int id = 0;
    while (taken(id)) ++id;
    touchIds_[finger] = id;
    return id;
}

void EventTranslator::handle(const SDL_Event& e, Input& input, UITextField* focused, Vec2 windowSize,
                             Vec2 drawableSize, EventEffects& effects) {
    // The half point aims at the centre of a window point. With an 800x600 window and a 1600x1200
    // drawable, (0, 0) becomes (1, 1199). A window size of zero falls back to a scale of 1 instead
    // of dividing by it.
    auto fromWindow = [&](float x, float y) {
        float sx = windowSize.x > 0 ? drawableSize.x / windowSize.x : 1;
        float sy = windowSize.y > 0 ? drawableSize.y / windowSize.y : 1;
        return Vec2{(x + 0.5f) * sx, drawableSize.y - (y + 0.5f) * sy};
    };
    switch (e.type) {
        case SDL_QUIT: effects.quit = true; break;
        case SDL_APP_TERMINATING:
            effects.quit = true;
            effects.background = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            effects.background = true;
            effects.hidden = true;
            break;
        // Leaves background as it is, so if one EventEffects gathers both leaving and returning,
        // the save is still asked for while hidden ends false.
        case SDL_APP_DIDENTERFOREGROUND: effects.hidden = false; break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    effects.background = true;
                    effects.hidden = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    effects.hidden = false;
                    effects.exposed = true;
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED: effects.exposed = true; break;
                case SDL_WINDOWEVENT_FOCUS_LOST: input.queueFocus(false); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: input.queueFocus(true); break;
                default: break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            if (down && e.key.keysym.sym == SDLK_F11) {
                // Holding F11 toggles once. The press stops here, and its release has no name in
                // keyName, so Input sees neither.
                if (!e.key.repeat) effects.toggleFullscreen = true;
                break;
            }
            // Comes before the repeat check so that holding Backspace or an arrow keeps editing.
            // The first press is still queued to Input as well.
            if (down && focused) {
                switch (e.key.keysym.sym) {
                    case SDLK_BACKSPACE: focused->backspace(); break;
                    case SDLK_LEFT: focused->moveCaret(-1); break;
                    case SDLK_RIGHT: focused->moveCaret(1); break;
                    case SDLK_HOME: focused->placeCaret(0); break;
                    case SDLK_END: focused->caretToEnd(); break;
                    default: break;
                }
            }
            if (e.key.repeat) break;
            std::string name = keyName(e.key.keysym.sym);
            if (!name.empty()) input.queueKey(name, down);
            break;
        }
        case SDL_TEXTINPUT:
            if (focused) focused->type(e.text.text);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Mouse events that SDL synthesises from touches are skipped, or one finger would
            // press the pointer twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            input.queuePointer(fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                               e.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            input.setPointerIsMouse(true);
            input.queuePointerMove(fromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions run from 0 to 1 with y downwards, so they scale by the drawable
            // alone: y = 0.25 at a height of 1200 becomes 900.
            Vec2 at{e.tfinger.x * drawableSize.x, (1 - e.tfinger.y) * drawableSize.y};
            const bool began = e.type == SDL_FINGERDOWN, ended = e.type == SDL_FINGERUP;
            input.setPointerIsMouse(false);
            int id = touchIdFor(e.tfinger.fingerId, began);
            if (id < 0) break;
            input.queueTouch(id, at, began ? TouchPhase::Began : ended ? TouchPhase::Ended : TouchPhase::Moved);
            // Only a new press can claim the pointer. When the pointer's finger lifts, others
            // still down stay plain touches.
            if (began && !pointerFinger_) pointerFinger_ = e.tfinger.fingerId;
            if (pointerFinger_ == e.tfinger.fingerId) {
                if (began) input.queuePointer(at, true);
                else if (ended) input.queuePointer(at, false);
                else input.queuePointerMove(at);
                if (ended) pointerFinger_.reset();
            }
            // Freed last, since the Ended touch above still needs the id.
            if (ended) touchIds_.erase(e.tfinger.fingerId);
            break;
        }
        default: break;
    }
}

}  // namespace platform::sdl
