// The desktop loop on SDL's offscreen video: a replay's driver runs its frames on the screen it
// puts on the display (the recorded one, which the recorded pointer positions belong to)
// however large the window is, and the picture is drawn at the window's own size.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/core/display.h"
#include "platform/draw/scene_renderer.h"
#include "platform/run_screen.h"
#include "platform/sdl/desktop.h"
#include "platform/sdl/window.h"
#include "support/sdl_video.h"
#include "support/table_scene.h"

namespace {

using platform::Vec2;

TEST(Desktop, ADrivenRunPlaysOnItsOwnScreenAndDrawsAtTheWindowsSize) {
    testsupport::OffscreenVideo video;
    if (!video.ok()) GTEST_SKIP() << "no offscreen video";
    testsupport::TableScene t;
    t.load(R"([{"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
                "components": [{"type": "Camera", "orthographic": true, "backgroundColor": "#ff0000"}]}])");
    platform::Display display{{1920, 1080}};
    const auto shown = t.engine.services().provide(display);
    auto opened = platform::sdl::Window::open({"replay", 640, 360, false, false});
    ASSERT_TRUE(opened) << opened.error();
    auto& window = *opened;
    platform::draw::TextureSet textures;
    platform::draw::TextRenderer text;
    platform::draw::SceneRenderer renderer(textures, text, 0);
    std::vector<Vec2> screens, drawnOn;
    const int code = platform::sdl::runDesktop(
        t.engine, *window, display, renderer, nullptr,
        {"", 2,
         [&](const platform::Input&, double) {
             const platform::RunScreen recorded(t.engine, {1920, 1080}, [&](Vec2 size) { drawnOn.push_back(size); });
             screens.push_back(display.screenSize);
             t.engine.frame(1.0 / 60);
             if (screens.size() == 3) t.engine.requestQuit();
         },
         platform::sdl::ScreenChoice::Software});
    EXPECT_EQ(code, 0);
    ASSERT_EQ(screens.size(), 3u);
    for (Vec2 s : screens) EXPECT_TRUE(s == (Vec2{1920, 1080})) << s.x << "x" << s.y;
    // Each frame fits the views to the run's screen, then to the window's for drawing, then
    // back; the display ends at the window's.
    ASSERT_EQ(drawnOn.size(), 12u);
    for (std::size_t i = 0; i < drawnOn.size(); ++i) {
        const Vec2 want = i % 2 == 0 ? Vec2{1920, 1080} : Vec2{640, 360};
        EXPECT_TRUE(drawnOn[i] == want) << i << ": " << drawnOn[i].x << "x" << drawnOn[i].y;
    }
    EXPECT_TRUE(display.screenSize == (Vec2{640, 360}));
    // Drawn at the window's size: the camera's red reaches the window's far corner.
    const platform::draw::Framebuffer shownPicture = window->surfacePicture();
    ASSERT_EQ(shownPicture.width(), 640);
    const platform::draw::Pixel corner = shownPicture.at(638, 358);
    EXPECT_GT(platform::draw::red(corner), 200);
    EXPECT_LT(platform::draw::green(corner), 40);
}

}  // namespace
