#pragma once
// Frame timing of the window: frames start at the target frame rate (60 a second when the
// game asks for none), and each frame is given the wall time since the previous one. A
// frame that runs late does not make the next ones hurry to catch up, and a long stall
// (a window being dragged, a debugger) counts as one short frame, not a leap in the game.
#include <chrono>

namespace platform::sdl {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr int kDefaultFrameRate = 60;
    static constexpr double kLongestFrame = 0.1;  // seconds

    // Seconds since the previous frame began, in whole microseconds, at most kLongestFrame.
    double beginFrame(Clock::time_point now);
    // When the next frame should begin, for targetFrameRate (-1 or 0: the default).
    Clock::time_point nextFrameAt(Clock::time_point now, int targetFrameRate);

    static double periodOf(int targetFrameRate);
    // The rate to pace frames at: the target's (the default when the game asks for none), or
    // with vsync a quarter above it, so that the display's refresh paces the frames and the
    // pacer only stops a driver that offers vsync but does not wait from running them faster.
    static int pacedRate(int targetFrameRate, bool vsync);

private:
    bool started_ = false;
    Clock::time_point last_{}, deadline_{};
};

}  // namespace platform::sdl
