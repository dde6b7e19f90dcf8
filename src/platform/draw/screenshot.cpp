/*
 * Draws the current scene into a reused framebuffer and writes it as a PNG, returning the first
 * failure.
 */
#include "platform/draw/screenshot.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace platform::draw {

Result<void> Screenshots::save(Engine& engine, const std::string& path) {
    if (!engine.scene()) return Failure("no scene is loaded");
    // Not passed as kept: the shared renderer may have drawn another target since.
    renderer_.draw(*engine.scene(), picture_);
    if (auto saved = savePng(picture_, path); !saved) return saved;
    log("screenshot: " + path + " (" + std::to_string(picture_.width()) + "x" + std::to_string(picture_.height()) + ")");
    return {};
}

}  // namespace platform::draw
