#include "platform/sdl/frame_pacer.h"

#include <algorithm>

namespace platform::sdl {

double FramePacer::periodOf(int targetFrameRate) {
    return 1.0 / (targetFrameRate > 0 ? targetFrameRate : kDefaultFrameRate);
}

double FramePacer::beginFrame(Clock::time_point now) {
    if (!started_) {
        started_ = true;
        last_ = deadline_ = now;
        return periodOf(kDefaultFrameRate);
    }
    // Whole microseconds: a replay keeps each frame's time in a few bytes, exactly.
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now - last_).count();
    last_ = now;
    return std::clamp(static_cast<double>(micros) / 1e6, 0.0, kLongestFrame);
}

FramePacer::Clock::time_point FramePacer::nextFrameAt(Clock::time_point now, int targetFrameRate) {
    auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(periodOf(targetFrameRate)));
    if (!started_) {
        started_ = true;
        last_ = deadline_ = now;
    }
    deadline_ += period;
    // More than a frame behind: start afresh from now instead of rushing frames out.
    if (deadline_ + period < now) deadline_ = now;
    return deadline_;
}

int FramePacer::pacedRate(int targetFrameRate, bool vsync) {
    const int rate = targetFrameRate > 0 ? targetFrameRate : kDefaultFrameRate;
    return vsync ? rate + rate / 4 : rate;
}

}  // namespace platform::sdl
