// A scene file as the game reads it: parts expanded, every component of the game known.
// Any input either loads or gives an error naming the scene; nothing crashes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/register_game.h"
#include "platform/core/engine.h"
#include "platform/scene_files/scene_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static platform::Engine* engine = [] {
        auto* e = new platform::Engine(std::filesystem::path(TABLEFOOTBALL_SOURCE_DIR) / "scenes", 1);
        app::registerGame(*e);
        return e;
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto result = platform::loadSceneText(*engine, "Fuzz", text);
    if (!result && result.error().rfind("Fuzz", 0) != 0) std::abort();  // every error names the scene
    return 0;
}
