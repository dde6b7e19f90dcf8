#pragma once
// Every component and inspected field of the game, for the game itself and the fuzz targets.
namespace platform {
class Engine;
}

namespace app {

void registerGame(platform::Engine& engine);

}  // namespace app
