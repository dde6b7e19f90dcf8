#pragma once
// The game as the tests play it: the real scenes folder with every component of the game
// registered, in the tests' world (support/world.h).
#include <filesystem>

#include "app/register_game.h"
#include "support/world.h"

namespace testsupport {

class GameWorld : public World {
public:
    static std::filesystem::path realScenes() { return std::filesystem::path(TABLEFOOTBALL_SOURCE_DIR) / "scenes"; }

    // `scenes` is the folder the scenes load from: the game's own unless a test brings its own.
    explicit GameWorld(std::uint32_t seed = 1, const std::filesystem::path& scenes = realScenes())
        : World(app::registerGame, seed, scenes) {}
};

}  // namespace testsupport
