// A part file as the game reads it, placed twice (once with changes) by a small scene.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/register_game.h"
#include "fuzz_dir.h"
#include "platform/core/engine.h"
#include "platform/scene_files/scene_loader.h"

// Writes the input as the part "fuzz", then loads a fixed scene that uses it, so that the part is
// read through the ordinary scene loader. The engine and its folder are made once and shared by
// every run, while the part file is replaced each time.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static platform::Engine* engine = [] {
        std::filesystem::create_directories(fuzzing::runFolder() / "parts");
        auto* e = new platform::Engine(fuzzing::runFolder(), 1);
        app::registerGame(*e);
        return e;
    }();
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // scene is loaded.
    std::ofstream(fuzzing::runFolder() / "parts/fuzz.part.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    static const std::string scene = R"({"objects": [
        {"part": "fuzz", "name": "A"},
        {"part": "fuzz", "name": "B", "transform": {"position": [1, 2]},
         "set": {"UIText.text": "x", "Label/En/UIText.fontSize": 3},
         "children": [{"name": "Extra"}]}
    ]})";
    auto result = platform::loadSceneText(*engine, "Fuzz", scene);
    // A refusal is fine, but it has to carry a message.
    if (!result && result.error().empty()) std::abort();
    return 0;
}
