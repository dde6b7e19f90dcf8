#pragma once
// One run of the game: the engine with every component registered, the settings store
// handed to the components, and the store flushed at the engine's save points.
#include <memory>

#include "app/options.h"
#include "platform/engine.h"
#include "store/settings_store.h"

namespace app {

class Game {
public:
    explicit Game(const Options& options);
    ~Game();

    platform::Engine& engine() { return engine_; }
    Drovane::SettingsStore& store() { return store_; }

private:
    platform::Engine engine_;
    Drovane::SettingsStore store_;
};

// Registers every component and inspected field of the game on an engine.
void registerGame(platform::Engine& engine);

}  // namespace app
