// The desktop loop on SDL's offscreen video: a replay's driver keeps the screen it set (the
// recorded one, which the recorded pointer positions belong to) however large the window is,
// and the picture drawn at that size is fitted to the window.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/core/display.h"
#include "platform/draw/scene_renderer.h"
#include "platform/sdl/desktop.h"
#include "platform/sdl/window.h"
#include "support/table_scene.h"

namespace {

using platform::Vec2;

TEST(Desktop, ADrivenRunPlaysOnTheScreenItsDriverSetAndFitsThePictureToTheWindow) {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0 || SDL_VideoInit("offscreen") != 0) GTEST_SKIP() << "no offscreen video";
    {
        testsupport::TableScene t;
        t.load(R"([{"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
                    "components": [{"type": "Camera", "orthographic": true, "backgroundColor": "#ff0000"}]}])");
        platform::Display display{{1920, 1080}};
        const auto shown = t.engine.services().provide(display);
        std::string error;
        auto window = platform::sdl::Window::open({"replay", 640, 360, false, false}, error);
        ASSERT_NE(window, nullptr) << error;
        platform::draw::TextureSet textures;
        platform::draw::TextRenderer text;
        platform::draw::SceneRenderer renderer(textures, text, 0);
        std::vector<Vec2> screens;
        const int code = platform::sdl::runDesktop(
            t.engine, *window, display, renderer, nullptr,
            {"", 2,
             [&](const platform::Input&, double) {
                 screens.push_back(display.screenSize);
                 t.engine.frame(1.0 / 60);
                 if (screens.size() == 3) t.engine.requestQuit();
             },
             platform::sdl::ScreenChoice::Software});
        EXPECT_EQ(code, 0);
        ASSERT_EQ(screens.size(), 3u);
        for (Vec2 s : screens) EXPECT_TRUE(s == (Vec2{1920, 1080})) << s.x << "x" << s.y;
        // The whole 1920 x 1080 picture, scaled: the camera's red reaches the window's far corner.
        const platform::draw::Framebuffer shownPicture = window->surfacePicture();
        ASSERT_EQ(shownPicture.width(), 640);
        const platform::draw::Pixel corner = shownPicture.at(638, 358);
        EXPECT_GT(platform::draw::red(corner), 200);
        EXPECT_LT(platform::draw::green(corner), 40);
    }
    SDL_VideoQuit();
}

}  // namespace
