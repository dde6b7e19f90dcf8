#include "platform/draw/screenshot.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/headless/script.h"

namespace platform::draw {

std::optional<std::string> Screenshots::save(Engine& engine, const std::string& path) {
    if (!engine.scene()) return "no scene is loaded";
    renderer_.draw(*engine.scene(), picture_);
    if (auto error = savePng(picture_, path)) return error;
    log("screenshot: " + path + " (" + std::to_string(picture_.width()) + "x" + std::to_string(picture_.height()) + ")");
    return std::nullopt;
}

void addScreenshotCommand(headless::ScriptRunner& runner, Screenshots& shots) {
    runner.add({"screenshot", "screenshot FILE", 1, headless::ScriptCommand::kRestOfLine,
                [&shots](headless::ScriptRunner& r, const headless::ScriptArgs& a) {
                    if (auto error = shots.save(r.engine(), a.rest(0))) throw headless::ExpectationFailed("screenshot: " + *error);
                }});
}

}  // namespace platform::draw
