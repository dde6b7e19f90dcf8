// Content is made when it is first needed: a headless run that draws nothing makes no
// picture, clip or font; the first drawing of a scene makes what that scene names.
#include <gtest/gtest.h>

#include "app/game_world.h"
#include "content/assets.h"
#include "content/library.h"
#include "platform/audio/audio_recorder.h"
#include "platform/core/display.h"
#include "platform/draw/scene_renderer.h"
#include "platform/draw/text.h"
#include "store/match_setup.h"

namespace {

// The game's look as a run starts it, made fresh for the test so that its counts are its own.
class ContentOnDemand : public testing::Test, public testsupport::GameWorld {
protected:
    ContentOnDemand() {
        engine.setCatalog(&catalog);
        displayProvided = engine.services().provide(display);
        audioProvided = engine.services().provide<platform::AudioDevice>(audio);
    }
    void openTable(int field) {
        Drovane::MatchSetup setup;
        setup.gameField = field;
        writeMatchSetup(store, setup);
        ASSERT_TRUE(load("Game")) << lastError;
    }

    content::Library library;
    content::ContentCatalog catalog{library};
    platform::draw::TextureSet textures = content::texturesOf(library);
    platform::draw::TextRenderer text;
    platform::draw::SceneRenderer renderer{textures, text, 0};
    platform::Display display{{1280, 720}};
    platform::AudioRecorder audio{engine.time(), [this](const std::string& clip) { return library.clipSeconds(clip); }};
    platform::Services::Provision displayProvided, audioProvided;
};

TEST_F(ContentOnDemand, AHeadlessRunThatDrawsNothingMakesNoPictureClipOrFont) {
    for (const char* id : {"Menu", "Config"}) {
        ASSERT_TRUE(load(id)) << lastError;
        seconds(1);
    }
    openTable(0);
    seconds(4);
    ASSERT_GT(audio.plays().size(), 0u);  // the match sounded, with the clips' own lengths
    EXPECT_EQ(library.imagesMade(), 0);
    EXPECT_EQ(library.clipsMade(), 0);
    EXPECT_EQ(textures.size(), 0u);
    EXPECT_FALSE(text.fontsOpened());

    // A screenshot still draws everything.
    platform::draw::Framebuffer picture;
    renderer.draw(scene(), picture);
    EXPECT_NE(textures.find("pitch/0"), nullptr);
    EXPECT_TRUE(text.fontsOpened());
    EXPECT_EQ(library.clipsMade(), 0);
}

// The first drawing of a table makes the pictures it names (the chosen field's, not the
// others') and the library keeps none of them once they are textures.
TEST_F(ContentOnDemand, ATableMakesTheChosenFieldOnlyAndKeepsNoPictureTwice) {
    openTable(1);
    frames(1);
    EXPECT_EQ(library.imagesMade(), 0);
    renderer.record(scene());
    text.endFrame();
    EXPECT_TRUE(textures.holds("pitch/1"));
    EXPECT_FALSE(textures.holds("pitch/0"));
    EXPECT_FALSE(textures.holds("pitch/2"));
    EXPECT_LT(textures.size(), library.imageNames().size());
    EXPECT_EQ(static_cast<std::size_t>(library.imagesMade()), textures.size());
    EXPECT_EQ(library.imagesHeld(), 0u);
}

// A scene lets go of the pictures the pages before it named and it does not: after the
// menu and the set-up page a table holds just what a table drawn first would, and looks the
// same; the menu drawn again afterwards makes its own pictures again.
TEST_F(ContentOnDemand, ASceneLetsGoOfThePicturesOfThePagesBeforeIt) {
    auto drawn = [this] {
        frames(1);
        platform::draw::Framebuffer picture;
        renderer.draw(scene(), picture);
        renderer.draw(scene(), picture);  // the second from the kept background
        return picture;
    };
    content::Library freshLibrary;
    platform::draw::TextureSet fresh = content::texturesOf(freshLibrary);
    auto freshlyDrawn = [&] {  // as a renderer that drew nothing before would
        fresh.keepOnly({});
        platform::draw::Framebuffer picture;
        platform::draw::SceneRenderer(fresh, text, 0).draw(scene(), picture);
        return picture;
    };
    ASSERT_TRUE(load("Menu")) << lastError;
    drawn();
    const std::size_t menuTextures = textures.size();
    ASSERT_TRUE(load("Config")) << lastError;
    drawn();
    openTable(1);
    const platform::draw::Framebuffer table = drawn();
    EXPECT_TRUE(table == freshlyDrawn());
    for (const std::string& name : library.imageNames()) EXPECT_EQ(textures.holds(name), fresh.holds(name)) << name;

    ASSERT_TRUE(load("Menu")) << lastError;
    const platform::draw::Framebuffer menu = drawn();
    EXPECT_TRUE(menu == freshlyDrawn());
    EXPECT_EQ(textures.size(), menuTextures);
}

}  // namespace
