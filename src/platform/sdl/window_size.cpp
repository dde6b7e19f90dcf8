/*
 * Works out window sizes in whole numbers from the desktop's usable area, after room has taken off
 * the frame and applied a minimum.
 */
#include "platform/sdl/window_size.h"

#include <algorithm>

namespace platform::sdl {

namespace {
WindowSize room(WindowSize usable) {
    return {std::max(usable.width - kFrameWidth, kSmallest), std::max(usable.height - kFrameHeight, kSmallest * 9 / 16)};
}
}  // namespace

// For a usable 1920x1040 the room is 1904x992, which holds 119 steps across but 110 down, giving
// 1760x990.
WindowSize firstWindowSize(WindowSize usable) {
    const WindowSize r = room(usable);
    // The largest 16:9 inside, in whole steps of 16 x 9 so the shape is exact.
    const int steps = std::max(std::min(r.width / 16, r.height / 9), kSmallest / 16);
    return {steps * 16, steps * 9};
}

WindowSize fitInside(WindowSize wanted, WindowSize usable) {
    const WindowSize r = room(usable);
    if (wanted.width <= r.width && wanted.height <= r.height) return wanted;
    // The tighter side decides: 1920x1080 in a room of 960x540 is halved.
    const double scale = std::min(static_cast<double>(r.width) / wanted.width, static_cast<double>(r.height) / wanted.height);
    WindowSize fitted{static_cast<int>(wanted.width * scale), static_cast<int>(wanted.height * scale)};
    if (fitted.width < kSmallest) {
        // Height is scaled first, while the old width is still there; the max avoids dividing by
        // zero.
        fitted.height = fitted.height * kSmallest / std::max(fitted.width, 1);
        fitted.width = kSmallest;
    }
    return fitted;
}

}  // namespace platform::sdl
