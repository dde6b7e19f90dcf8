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

namespace {

using platform::draw::Framebuffer;

// SDL's offscreen video driver: windows with surfaces, and no display needed.
class OffscreenVideo {
public:
    OffscreenVideo() : ok_(SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_VideoInit("offscreen") == 0) {}
    ~OffscreenVideo() {
        if (ok_) SDL_VideoQuit();
    }
    bool ok() const { return ok_; }

private:
    bool ok_;
};

// The one window there is; Window keeps its SDL handle to itself.
SDL_Window* onlyWindow() {
    for (Uint32 id = 1; id < 1000; ++id)
        if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
    return nullptr;
}

TEST(WindowSurface, TheTableDrawnOnTheWindowReadsAsTheRendererDrawsItAndOutlivesAResize) {
    OffscreenVideo video;
    if (!video.ok()) GTEST_SKIP() << "no offscreen video: " << SDL_GetError();
    drawtest::DrawnTable t({320, 180});
    t.open();
    auto opened = platform::sdl::Window::open({"table", 320, 180, false, false});
    ASSERT_TRUE(opened) << opened.error();
    auto& window = *opened;
    ASSERT_EQ(window->drawableSize(), (platform::Vec2{320, 180}));
    auto screen = platform::sdl::makeScreen(*window, t.renderer, platform::sdl::ScreenChoice::Software);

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
    SDL_Window* sdlWindow = onlyWindow();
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
TEST(WindowSurface, SeveralFramesDrawnBeforeOneIsShownLeaveNothingOfTheEarlierOnes) {
    OffscreenVideo video;
    if (!video.ok()) GTEST_SKIP() << "no offscreen video: " << SDL_GetError();
    drawtest::DrawnTable t({320, 180});
    t.open();
    auto opened = platform::sdl::Window::open({"table", 320, 180, false, false});
    ASSERT_TRUE(opened) << opened.error();
    auto& window = *opened;
    auto screen = platform::sdl::makeScreen(*window, t.renderer, platform::sdl::ScreenChoice::Software);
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
