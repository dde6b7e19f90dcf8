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

private:
    bool started_ = false;
    Clock::time_point last_{}, deadline_{};
};

// Whether presenting with vsync holds the frame rate by itself. The first frames after the
// start are presented without waiting and timed: when they come no faster than the target
// rate, the display's refresh paces the frames; when they come faster (a display much
// faster than the target, or a driver that offers vsync but does not wait), the frame
// pacer waits as it does without vsync.
class VsyncPacing {
public:
    static constexpr int kTimedFrames = 30;
    explicit VsyncPacing(bool vsync) : vsync_(vsync) {}

    // After each present: whether the frame pacer should wait before the next frame.
    bool presented(FramePacer::Clock::time_point at, int targetFrameRate);

private:
    bool vsync_;
    int timed_ = 0;
    FramePacer::Clock::time_point first_{};
};

}  // namespace platform::sdl
