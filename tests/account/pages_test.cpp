// The account pages as scenes: the game opens on the start page, and every scene of the game,
// the pages among them, loads with its parts and flow machines.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "support/game_world.h"

namespace {

TEST(AccountPages, TheGameOpensOnTheStartPage) {
    std::ifstream in(testsupport::GameWorld::realScenes() / "start.json");
    EXPECT_EQ(nlohmann::json::parse(in, nullptr, true, true).value("firstScene", ""), "Start");
}

TEST(AccountPages, EveryGameSceneLoads) {
    testsupport::GameWorld world;
    int scenes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(testsupport::GameWorld::realScenes())) {
        const std::string file = entry.path().filename().string();
        const std::string suffix = ".scene.json";
        if (file.size() <= suffix.size() || file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
        const std::string id = file.substr(0, file.size() - suffix.size());
        EXPECT_TRUE(world.load(id)) << id << ": " << world.lastError;
        world.frames(2);
        ++scenes;
    }
    EXPECT_GE(scenes, 5);
}

}  // namespace
