// A scene file as the game plays it: loaded from the scenes folder with the game's parts, every
// component of the game known, a store and a device behind it, then woken and run for a few
// frames with a press, a drag and a release across the middle of the screen and a tap of the
// pause key. Whatever the file says, the game either refuses it or runs it.
#include <cstdint>
#include <fstream>
#include <string>

#include "app/register_game.h"
#include "fuzz_dir.h"
#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/device/fake_device.h"
#include "store/settings_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path scenes = [] {
        const std::filesystem::path dir = fuzzing::runFolder() / "scenes";
        std::filesystem::create_directories(dir);
        std::filesystem::create_directory_symlink(std::filesystem::path(TABLEFOOTBALL_SOURCE_DIR) / "scenes/parts",
                                                  dir / "parts");
        return dir;
    }();
    static Drovane::SettingsStore* store = new Drovane::SettingsStore(fuzzing::runFolder() / "store");
    static platform::FakeDevice* device = new platform::FakeDevice();
    static platform::Engine* engine = [] {
        auto* e = new platform::Engine(scenes, 1);
        app::registerGame(*e);
        return e;
    }();
    static const platform::Services::Provision storeProvided = engine->services().provide(*store);
    static const platform::Services::Provision deviceProvided = engine->services().provide<platform::Device>(*device);
    std::ofstream(scenes / "Fuzz.scene.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!engine->loadSceneNow("Fuzz")) return 0;
    platform::Input& input = engine->input();
    for (int i = 0; i < 40; ++i) {
        if (i == 10) input.queuePointer({960, 540}, true);
        if (i > 10 && i < 16) input.queuePointerMove({960.0f - 60.0f * static_cast<float>(i - 10), 500});
        if (i == 16) input.queuePointer({660, 500}, false);
        if (i == 30 || i == 32) input.queueKey("Escape", i == 30);
        engine->frame(1.0 / 60.0);
    }
    return 0;
}
