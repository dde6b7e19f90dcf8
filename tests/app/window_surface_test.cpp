// Drawn in software, the table goes straight onto the window's own surface: what the window
// shows is what the renderer draws into a picture of its own, frame after frame (the kept
// background copied in too, and only what changed drawn again), and a paused picture
// survives the window being resized.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "app/drawn_table.h"
#include "platform/sdl/screen.h"
#include "platform/sdl/window.h"
#include "support/sdl_video.h"

namespace {

using platform::draw::Framebuffer;

// A table drawn in software on a window of its own size, on SDL's offscreen video.
class WindowSurface : public testing::Test {
protected:
    void SetUp() override {
        if (!video.ok()) GTEST_SKIP() << "no offscreen video: " << SDL_GetError();
        ASSERT_NO_FATAL_FAILURE(t.open());
        auto opened = platform::sdl::Window::open({"table", 320, 180, false, false});
        ASSERT_TRUE(opened) << opened.error();
        window = std::move(opened).value();
        screen = platform::sdl::makeScreen(*window, t.renderer, platform::sdl::ScreenChoice::Software);
    }

    testsupport::OffscreenVideo video;
    drawtest::DrawnTable t{{320, 180}};
    std::unique_ptr<platform::sdl::Window> window;
    std::unique_ptr<platform::sdl::Screen> screen;
};

TEST_F(WindowSurface, TheTableDrawnOnTheWindowReadsAsTheRendererDrawsItAndOutlivesAResize) {
    ASSERT_EQ(window->drawableSize(), (platform::Vec2{320, 180}));

    Framebuffer last;
    t.scene().findWithTag("ball")->getComponent<platform::RigidBody>()->setVelocity({7, 3, 0});
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        t.frames(1);
        screen->draw(t.scene());
        Framebuffer captured;
        screen->capture(captured);
        screen->present();
        last = t.draw();  // the same frame, drawn into a picture of the table's own
        EXPECT_TRUE(captured == last);
        EXPECT_TRUE(window->surfacePicture() == last);
    }

    // the same frame again: nothing to draw, the window keeps its picture
    EXPECT_FALSE(screen->draw(t.scene()));
    EXPECT_TRUE(window->surfacePicture() == last);

    // paused: nothing is drawn, the picture is shown again, at a new size too
    screen->showAgain();
    EXPECT_TRUE(window->surfacePicture() == last);
    SDL_Window* sdlWindow = testsupport::onlyWindow();
    ASSERT_NE(sdlWindow, nullptr);
    SDL_SetWindowSize(sdlWindow, 400, 225);
    screen->showAgain();
    const Framebuffer grown = window->surfacePicture();
    ASSERT_EQ(grown.width(), 400);
    ASSERT_EQ(grown.height(), 225);
    bool same = true, blackAround = true;
    for (int y = 0; y < grown.height(); ++y)
        for (int x = 0; x < grown.width(); ++x)
            if (x < last.width() && y < last.height())
                same = same && grown.at(x, y) == last.at(x, y);
            else
                blackAround = blackAround && drawtest::black(grown.at(x, y));
    EXPECT_TRUE(same) << "the paused picture, where it was";
    EXPECT_TRUE(blackAround);

    // and the next frame fills the new size
    t.display.screenSize = window->drawableSize();
    t.frames(2);
    screen->draw(t.scene());
    screen->present();
    EXPECT_TRUE(window->surfacePicture() == t.draw());
}

// A window that runs several frames before it shows one (an online table catching up with
// the other device, a replay at double speed) shows the last of them whole: what only the
// earlier frames changed, such as where the ball was at first, is not left behind.
TEST_F(WindowSurface, SeveralFramesDrawnBeforeOneIsShownLeaveNothingOfTheEarlierOnes) {
    screen->draw(t.scene());
    screen->present();

    t.scene().findWithTag("ball")->getComponent<platform::RigidBody>()->setVelocity({40, 20, 0});
    for (int shown = 0; shown < 3; ++shown) {
        SCOPED_TRACE(testing::Message() << "shown " << shown);
        for (int frame = 0; frame < 4; ++frame) {
            t.frames(1);
            screen->draw(t.scene());
        }
        screen->present();
        EXPECT_TRUE(window->surfacePicture() == t.draw());
    }
}

}  // namespace
