#pragma once
// How the window's picture is made each frame: on the GPU, from the software renderer's
// draw list (gpu/gpu_renderer.h), or by the software renderer itself and uploaded whole,
// for machines without a working GPU driver or when asked for.
#include <memory>

#include "platform/draw/framebuffer.h"
#include "platform/draw/scene_renderer.h"

namespace platform {
class Scene;
}

namespace platform::sdl {

class Window;

class Screen {
public:
    virtual ~Screen() = default;
    virtual void draw(Scene& scene) = 0;
    // The picture just drawn, before it is presented.
    virtual void capture(draw::Framebuffer& picture) = 0;
    virtual void present() = 0;
    // Shows the last picture again, nothing having been drawn since.
    virtual void showAgain() = 0;
    // Presenting waits for the display's refresh.
    virtual bool vsync() const = 0;
};

// The GPU path when wanted and the window's renderer allows it, else the software one. Logs
// which, in one line; falling back says why.
std::unique_ptr<Screen> makeScreen(Window& window, draw::SceneRenderer& renderer, bool gpu);

}  // namespace platform::sdl
