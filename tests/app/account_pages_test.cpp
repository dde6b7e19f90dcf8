// The account pages as scenes: the game opens on the start page, and every scene of the game,
// the pages among them, loads with its parts and flow machines.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/drawn_table.h"
#include "app/game_world.h"
#include "platform/ui/pointer.h"
#include "platform/ui/text_measure.h"
#include "platform/ui/ui.h"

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

TEST(AccountPages, TabMovesBetweenTheFieldsAndReturnSendsTheFocusedForm) {
    testsupport::GameWorld world;
    ASSERT_TRUE(world.load("Login")) << world.lastError;
    world.frames(2);
    platform::Input& in = world.engine.input();
    auto field = [&](const char* row) {
        return world.scene().findPath(std::string("Canvas/") + row + "/Field")->getComponent<platform::UITextField>();
    };
    auto key = [&](const char* name) {
        in.queueKey(name, true);
        world.frames(1);
        in.queueKey(name, false);
        world.frames(1);
    };
    in.queuePointer({1060, 700}, true);  // on the account field
    in.queuePointer({1060, 700}, false);
    world.frames(1);
    EXPECT_EQ(platform::focusedField(world.scene()), field("AccountRow"));
    key("Tab");
    EXPECT_EQ(platform::focusedField(world.scene()), field("PasswordRow"));
    key("Tab");
    EXPECT_EQ(platform::focusedField(world.scene()), field("AccountRow")) << "Tab wraps round";
    in.queueKey("Shift", true);
    key("Tab");
    in.queueKey("Shift", false);
    EXPECT_EQ(platform::focusedField(world.scene()), field("PasswordRow")) << "Shift+Tab goes back";

    EXPECT_FALSE(world.scene().findPath("Canvas/MissingMessage")->activeInHierarchy());
    key("Return");
    world.frames(2);
    EXPECT_TRUE(world.scene().findPath("Canvas/MissingMessage")->activeInHierarchy())
        << "Return sent the login form, which found it empty";

    // Without a focused field Return does nothing.
    world.scene().findPath("Canvas/MissingMessage")->setActive(false);
    in.queuePointer({200, 1000}, true);
    in.queuePointer({200, 1000}, false);
    world.frames(1);
    EXPECT_EQ(platform::focusedField(world.scene()), nullptr);
    key("Return");
    world.frames(2);
    EXPECT_FALSE(world.scene().findPath("Canvas/MissingMessage")->activeInHierarchy());
}

// The login page in a 1280 x 720 window, the canvas at two thirds: a click in a field puts the
// caret between the two characters nearest it, typing goes in there, and the caret is drawn there.
TEST(AccountPages, AClickInAFieldPutsTheCaretWhereItWasClicked) {
    drawtest::DrawnTable page({1280, 720});
    platform::draw::TextRenderer& text = drawtest::look().text;
    const auto measured = page.engine.services().provide<platform::TextMeasure>(text);
    ASSERT_TRUE(page.load("Login")) << page.lastError;
    page.frames(2);
    constexpr float kScale = 720.0f / 1080;
    const int pixelSize = static_cast<int>(std::lround(44 * kScale));  // the form row's font size
    // The field is 660 wide at canvas x 1060; its text starts its padding in from the left edge.
    const float textLeft = (1060 - 330 + platform::UITextField::kPadding) * kScale;
    auto field = [&](const char* row) {
        return page.scene().findPath(std::string("Canvas/") + row + "/Field")->getComponent<platform::UITextField>();
    };
    auto click = [&](float screenX, float canvasY) {
        page.engine.input().queuePointer({screenX, canvasY * kScale}, true);
        page.engine.input().queuePointer({screenX, canvasY * kScale}, false);
        page.frames(1);
    };
    auto width = [&](std::string_view s) { return text.width(s, {}, pixelSize); };

    platform::UITextField* account = field("AccountRow");
    click(textLeft + 200, 700);
    ASSERT_EQ(platform::focusedField(page.scene()), account);
    account->type("demo");
    // A little short of the end of "dem", nearer it than the end of "de".
    const float nearThird = width("dem") - 0.3f * (width("dem") - width("de"));
    click(textLeft + nearThird, 700);
    EXPECT_EQ(account->caret(), 3u);
    account->type("X");
    EXPECT_EQ(account->text, "demXo");

    // The caret is drawn after "demX": a dark bar above the letters, where only the caret reaches.
    const platform::draw::Framebuffer& picture = page.draw();
    const int barRow = static_cast<int>(720 - (700 + 44 * 0.5f) * kScale);
    const float expected = textLeft + width("demX");
    int darkest = -1;
    for (int x = static_cast<int>(textLeft); x < static_cast<int>(textLeft + width("demXo")) + 10; ++x)
        if (drawtest::rgb(picture.at(x, barRow)).g < 80) darkest = darkest < 0 ? x : darkest;
    ASSERT_GE(darkest, 0) << "a caret above the text";
    EXPECT_NEAR(darkest, expected, 4);

    struct Case {
        float x;
        std::size_t caret;
    };
    for (const Case& c : {Case{textLeft - 5, 0}, Case{textLeft + 2, 0}, Case{textLeft + width("d") + 1, 1},
                          Case{(1060 + 300) * kScale, 5}}) {
        click(c.x, 700);
        EXPECT_EQ(platform::focusedField(page.scene()), account);
        EXPECT_EQ(account->caret(), c.caret) << "at " << c.x;
    }

    // In a password the caret goes between the masks as they are drawn.
    platform::UITextField* password = field("PasswordRow");
    click(textLeft + 200, 580);
    ASSERT_EQ(platform::focusedField(page.scene()), password);
    password->type("secret");
    const std::string mask = platform::UITextField::kMask;
    click(textLeft + width(mask + mask) + 1, 580);
    EXPECT_EQ(password->caret(), 2u);
    password->type("Z");
    EXPECT_EQ(password->text, "seZcret");
    EXPECT_EQ(account->text, "demXo") << "the other field keeps its text";

    // A text longer than the field moves left while it has the focus, so that the caret at its
    // end shows, and a click reads the text where it is drawn.
    click(textLeft + 10, 700);
    account->text = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEF";  // 42 characters, wider than the field
    account->caretToEnd();
    const platform::draw::Framebuffer& moved = page.draw();
    const float fieldRight = (1060 + 330) * kScale;
    int caretAt = -1;
    for (int x = static_cast<int>(textLeft); x < static_cast<int>(fieldRight); ++x)
        if (drawtest::rgb(moved.at(x, barRow)).g < 80) caretAt = x;
    ASSERT_GE(caretAt, 0) << "the caret shows inside the field";
    EXPECT_GT(caretAt, fieldRight - 40);
    click(fieldRight - 12, 700);
    EXPECT_GE(account->caret(), 41u) << "the click lands on the end of the text as drawn, not on its 25th letter";
    click(textLeft + width("ab") + 1, 580);
    click(textLeft + width("ab") + 1, 700);
    EXPECT_EQ(account->caret(), 2u) << "taking the focus again, the text shows from its start";
}

}  // namespace
