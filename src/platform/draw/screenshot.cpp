#include "platform/draw/screenshot.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace platform::draw {

std::optional<std::string> Screenshots::save(Engine& engine, const std::string& path) {
    if (!engine.scene()) return "no scene is loaded";
    renderer_.draw(*engine.scene(), picture_);
    if (auto error = savePng(picture_, path)) return error;
    log("screenshot: " + path + " (" + std::to_string(picture_.width()) + "x" + std::to_string(picture_.height()) + ")");
    return std::nullopt;
}

}  // namespace platform::draw
