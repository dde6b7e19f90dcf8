#pragma once
// Pictures of the screen as PNG files, drawn by the software renderer at the engine's
// screen size: they need no window and no display.
#include <string>

#include "platform/core/result.h"
#include "platform/draw/framebuffer.h"
#include "platform/draw/scene_renderer.h"

namespace platform {
class Engine;
}

namespace platform::draw {

class Screenshots {
public:
    explicit Screenshots(SceneRenderer& renderer) : renderer_(renderer) {}
    // Draws the current scene and writes it to path, or fails with why not. Logs
    // "screenshot: PATH (WxH)" when written.
    Result<void> save(Engine& engine, const std::string& path);
    // The last picture drawn.
    const Framebuffer& picture() const { return picture_; }

private:
    SceneRenderer& renderer_;
    Framebuffer picture_;
};

}  // namespace platform::draw
