// The account pages as scenes: the game opens on the start page, and every scene of the game,
// the pages among them, loads with its parts and flow machines.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/ui/pointer.h"
#include "platform/ui/ui.h"
#include "support/game_world.h"

namespace {

TEST(AccountPages, TheGameOpensOnTheStartPage) {
    std::ifstream in(testsupport::GameWorld::realScenes() / "start.json");
    // The last two arguments make a syntax error throw and allow comments in the file. A missing
    // file throws too, as there is nothing to parse.
    EXPECT_EQ(nlohmann::json::parse(in, nullptr, true, true).value("firstScene", ""), "Start");
}

TEST(AccountPages, EveryGameSceneLoads) {
    testsupport::GameWorld world;
    int scenes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(testsupport::GameWorld::realScenes())) {
        const std::string file = entry.path().filename().string();
        const std::string suffix = ".scene.json";
        // Takes only names longer than the suffix, so the id is never empty: Login.scene.json
        // gives Login, and start.json is passed over.
        if (file.size() <= suffix.size() || file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
        const std::string id = file.substr(0, file.size() - suffix.size());
        EXPECT_TRUE(world.load(id)) << id << ": " << world.lastError;
        world.frames(2);
        ++scenes;
    }
    // Keeps the test from passing on an empty or wrong folder, where the loop would check nothing.
    EXPECT_GE(scenes, 5);
}

TEST(AccountPages, TabMovesBetweenTheFieldsAndReturnSendsTheFocusedForm) {
    testsupport::GameWorld world;
    ASSERT_TRUE(world.load("Login")) << world.lastError;
    world.frames(2);
    platform::Input& in = world.engine.input();
    auto field = [&](const char* row) {
        return world.scene().findPath(std::string("Canvas/") + row + "/Field")->getComponent<platform::UITextField>();
    };
    // The press and the release each get a frame of their own, so the page sees a full key stroke
    // and the next one counts as new.
    auto key = [&](const char* name) {
        in.queueKey(name, true);
        world.frames(1);
        in.queueKey(name, false);
        world.frames(1);
    };
    // The pointer positions in this test depend on the scene's layout; moving the account row
    // means changing them here.
    in.queuePointer({1060, 700}, true);  // on the account field
    in.queuePointer({1060, 700}, false);
    world.frames(1);
    EXPECT_EQ(platform::focusedField(world.scene()), field("AccountRow"));
    key("Tab");
    EXPECT_EQ(platform::focusedField(world.scene()), field("PasswordRow"));
    key("Tab");
    EXPECT_EQ(platform::focusedField(world.scene()), field("AccountRow")) << "Tab wraps round";
    // Shift is released only after key has run its two frames, so it is held for the whole Tab
    // stroke.
    in.queueKey("Shift", true);
    key("Tab");
    in.queueKey("Shift", false);
    EXPECT_EQ(platform::focusedField(world.scene()), field("PasswordRow")) << "Shift+Tab goes back";

    // The message must be hidden beforehand, or finding it after Return would prove nothing.
    EXPECT_FALSE(world.scene().findPath("Canvas/MissingMessage")->activeInHierarchy());
    key("Return");
    world.frames(2);
    EXPECT_TRUE(world.scene().findPath("Canvas/MissingMessage")->activeInHierarchy())
        << "Return sent the login form, which found it empty";

    // Without a focused field Return does nothing.
    world.scene().findPath("Canvas/MissingMessage")->setActive(false);
    // A click away from the fields takes the focus off them, which the check for a null field
    // confirms before Return is tried.
    in.queuePointer({200, 1000}, true);
    in.queuePointer({200, 1000}, false);
    world.frames(1);
    EXPECT_EQ(platform::focusedField(world.scene()), nullptr);
    key("Return");
    world.frames(2);
    EXPECT_FALSE(world.scene().findPath("Canvas/MissingMessage")->activeInHierarchy());
}

}  // namespace
