// Full screen on a bare X server, which has no window manager to do it (a virtual display):
// the window covers the screen itself and comes back to its size, and what SDL says its size is,
// which the picture is drawn at, is the size the X server gives it, after every change, in both
// ways of drawing. Run on a virtual display of its own (the window.full-screen-on-bare-x test);
// elsewhere it is skipped, unless TABLEFOOTBALL_TEST_BARE_X says it must run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/core/shared_library.h"
#include "platform/sdl/video.h"
#include "platform/sdl/window.h"
#include "platform/sdl/window_manager.h"
#include "support/sdl_video.h"

// Last: libX11's header defines words (None, Success) as macros.
#include <SDL.h>
#include <SDL_syswm.h>

namespace {

using platform::Vec2;
using testsupport::onlyWindow;

// The window's size as the X server has it.
Vec2 serverSize(SDL_Window* window) {
    using GetAttributes = int (*)(Display*, ::Window, XWindowAttributes*);
    static GetAttributes getAttributes = [] {
        GetAttributes f = nullptr;
        platform::SharedLibrary("libX11.so.6").bind(f, "XGetWindowAttributes");
        return f;
    }();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    XWindowAttributes attributes{};
    if (!getAttributes || !SDL_GetWindowWMInfo(window, &info)) return {};
    getAttributes(info.info.x11.display, info.info.x11.window, &attributes);
    return {static_cast<float>(attributes.width), static_cast<float>(attributes.height)};
}

std::string text(Vec2 size) { return std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)); }

void settle() {
    for (int i = 0; i < 10; ++i) {
        SDL_PumpEvents();
        SDL_Delay(20);
    }
}

class BareX : public testing::Test {
protected:
    void SetUp() override {
        const char* must = std::getenv("TABLEFOOTBALL_TEST_BARE_X");
        const bool required = must && *must;
        const char* driver = video.ok() ? SDL_GetCurrentVideoDriver() : nullptr;
        if (!driver || std::string_view(driver) != "x11") {
            if (required) FAIL() << "no X display: " << video.error();
            GTEST_SKIP() << "needs an X display";
        }
    }
    platform::sdl::Video video;
};

TEST_F(BareX, FullScreenCoversTheScreenAndTheWindowIsTheSizeSdlSaysEachTime) {
    SDL_Rect screen;
    ASSERT_EQ(SDL_GetDisplayBounds(0, &screen), 0);
    const Vec2 whole{static_cast<float>(screen.w), static_cast<float>(screen.h)};
    const Vec2 windowed{640, 360};
    for (bool gpu : {false, true}) {
        SCOPED_TRACE(gpu ? "drawn with a renderer" : "drawn on the window's surface");
        auto opened = platform::sdl::Window::open({"full screen", 640, 360, false, gpu});
        ASSERT_TRUE(opened) << opened.error();
        auto& window = *opened;
        SDL_Window* sdlWindow = onlyWindow();
        if (platform::sdl::desktopMakesFullScreen(sdlWindow)) GTEST_SKIP() << "a window manager makes full screen here";
        settle();
        ASSERT_EQ(text(window->drawableSize()), text(windowed));
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            window->toggleFullscreen();
            settle();
            EXPECT_TRUE(window->fullscreen());
            EXPECT_EQ(text(window->drawableSize()), text(whole));
            EXPECT_EQ(text(serverSize(sdlWindow)), text(whole));
            EXPECT_EQ(window->windowedSize(), (platform::sdl::WindowSize{640, 360}));
            window->toggleFullscreen();
            settle();
            EXPECT_FALSE(window->fullscreen());
            EXPECT_EQ(text(window->drawableSize()), text(windowed)) << "back to its size, not drawn at the screen's";
            EXPECT_EQ(text(serverSize(sdlWindow)), text(windowed));
        }
        if (!gpu) {
            // The surface shown is the window's size too.
            EXPECT_EQ(window->surfacePicture().width(), 640);
            EXPECT_EQ(window->surfacePicture().height(), 360);
        }
    }

    // Opened full screen, as a window left full screen opens again.
    auto opened = platform::sdl::Window::open({"full screen", 640, 360, true, false});
    ASSERT_TRUE(opened) << opened.error();
    auto& window = *opened;
    settle();
    EXPECT_TRUE(window->fullscreen());
    EXPECT_EQ(text(window->drawableSize()), text(whole));
    EXPECT_EQ(text(serverSize(onlyWindow())), text(whole));
    EXPECT_EQ(window->surfacePicture().width(), screen.w);
    window->toggleFullscreen();
    settle();
    EXPECT_EQ(text(window->drawableSize()), text(windowed));
    EXPECT_EQ(text(serverSize(onlyWindow())), text(windowed));
}

}  // namespace
