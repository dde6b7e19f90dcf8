// How big the window opens: 16:9, inside the desktop's usable area with its frame, and a
// remembered or requested size kept when it fits.
#include "platform/sdl/window_size.h"

#include <gtest/gtest.h>

namespace {

using platform::sdl::WindowSize;

TEST(WindowSize, TheFirstWindowFitsTheUsableAreaAtSixteenByNine) {
    for (WindowSize usable : {WindowSize{1920, 1080}, WindowSize{1920, 1053}, WindowSize{1366, 728},
                              WindowSize{2560, 1400}, WindowSize{1080, 1920}, WindowSize{800, 600}}) {
        SCOPED_TRACE(testing::Message() << usable.width << "x" << usable.height);
        const WindowSize first = platform::sdl::firstWindowSize(usable);
        EXPECT_EQ(first.width * 9, first.height * 16);
        EXPECT_LE(first.width + platform::sdl::kFrameWidth, usable.width);
        EXPECT_LE(first.height + platform::sdl::kFrameHeight, usable.height);
        // As large as fits: one more step of 16 x 9 would not.
        EXPECT_TRUE(first.width + 16 + platform::sdl::kFrameWidth > usable.width ||
                    first.height + 9 + platform::sdl::kFrameHeight > usable.height);
    }
    // On a full-HD desktop the window is smaller than the desktop, title bar included.
    const WindowSize hd = platform::sdl::firstWindowSize({1920, 1080});
    EXPECT_LT(hd.height + platform::sdl::kFrameHeight, 1081);
    EXPECT_LT(hd.width, 1920);
}

TEST(WindowSize, ARememberedSizeIsKeptWhenItFitsAndShrunkWhenItDoesNot) {
    const WindowSize desktop{1920, 1053};
    EXPECT_EQ(platform::sdl::fitInside({1280, 720}, desktop), (WindowSize{1280, 720}));
    EXPECT_EQ(platform::sdl::fitInside({1000, 1000}, desktop), (WindowSize{1000, 1000}));
    const WindowSize big = platform::sdl::fitInside({3840, 2160}, desktop);
    EXPECT_LE(big.height + platform::sdl::kFrameHeight, desktop.height);
    EXPECT_NEAR(static_cast<double>(big.width) / big.height, 16.0 / 9, 0.01);
    const WindowSize tiny = platform::sdl::fitInside({1920, 1080}, {200, 150});
    EXPECT_EQ(tiny.width, platform::sdl::kSmallest);
}

}  // namespace
