#pragma once
// The desktop frame loop: events in, one engine frame (which draws on the GPU, or through
// the software renderer, when the picture changed; see screen.h), the picture to the window
// when there is a new one (or the window lost its own), then a wait for the next frame,
// unless presenting with vsync has waited already. It ends when the
// window closes or the game asks to quit, or after the screenshot it was asked for. The
// game's data is saved whenever the window is minimised or sent to the background, and no
// frames run until it is shown again; the caller's own save on quit follows.
#include <functional>
#include <string>

#include "platform/sdl/screen.h"

namespace platform {
class Engine;
class Input;
struct Display;
}
namespace platform::draw {
class SceneRenderer;
}

namespace platform::sdl {

class MixerDevice;
class Window;

struct DesktopRun {
    std::string screenshot;     // a picture of the window saved here, then the run ends
    double screenshotAfter = 2; // wall seconds into the run
    // A replay's frames: when set, the loop calls it instead of running a frame, with the
    // window's own keys and pointer in `controls` (the engine's input hears nothing of the
    // window) and the wall seconds since the last call; it runs engine frames as it likes.
    // The screen size is then the driver's to set.
    std::function<void(const Input& controls, double dt)> drive;
    ScreenChoice screen = ScreenChoice::Automatic;
};

// Runs the engine's scene in the window, keeping display (provided to the engine by the
// caller) at the window's size; a driver that runs its frames on another screen puts this one
// back for drawing. Returns the exit code: 0, or 1 when the screenshot could not be written.
// audio may be null.
int runDesktop(Engine& engine, Window& window, Display& display, draw::SceneRenderer& renderer, MixerDevice* audio,
               const DesktopRun& run);

}  // namespace platform::sdl
