/*
 * Checks frame timing with made-up clock times, so nothing here sleeps. beginFrame takes the time
 * a frame starts and gives the step the game should advance by; nextFrameAt takes the present time
 * and a rate and gives the time the next frame is due.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "platform/sdl/frame_pacer.h"

namespace {

using platform::sdl::FramePacer;
using Clock = FramePacer::Clock;
using std::chrono::milliseconds;

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

TEST(FramePacer, FramesStartAtTheTargetRate) {
    // A rate of zero or below means the default of 60.
    EXPECT_DOUBLE_EQ(FramePacer::periodOf(-1), 1.0 / 60);
    EXPECT_DOUBLE_EQ(FramePacer::periodOf(0), 1.0 / 60);
    EXPECT_DOUBLE_EQ(FramePacer::periodOf(30), 1.0 / 30);

    FramePacer pacer;
    Clock::time_point t0{};
    pacer.beginFrame(t0);
    // frames that take a little time still start on a steady beat
    Clock::time_point next = pacer.nextFrameAt(t0 + milliseconds(3), 30);
    EXPECT_NEAR(seconds(next - t0), 1.0 / 30, 1e-6);
    next = pacer.nextFrameAt(next + milliseconds(5), 30);
    // Counted from the time the second frame was due, not from the 5 ms after it; otherwise the
    // work done in each frame would slow the beat.
    EXPECT_NEAR(seconds(next - t0), 2.0 / 30, 1e-6);
}

TEST(FramePacer, AFrameIsGivenTheTimeSinceThePreviousButNeverALeap) {
    FramePacer pacer;
    Clock::time_point t0{};
    // The first frame has no previous one to measure from, so it is given one sixtieth.
    EXPECT_NEAR(pacer.beginFrame(t0), 1.0 / 60, 1e-9);
    EXPECT_NEAR(pacer.beginFrame(t0 + milliseconds(20)), 0.020, 1e-9);
    EXPECT_NEAR(pacer.beginFrame(t0 + milliseconds(5020)), FramePacer::kLongestFrame, 1e-9);
}

TEST(FramePacer, ALateFrameDoesNotMakeTheNextOnesHurry) {
    FramePacer pacer;
    Clock::time_point t0{};
    pacer.beginFrame(t0);
    Clock::time_point late = t0 + milliseconds(500);
    Clock::time_point next = pacer.nextFrameAt(late, 60);
    // About thirty beats passed in the 500 ms. They are dropped, not caught up in a burst.
    EXPECT_LE(next, late) << "the late frame's successor starts at once";
    Clock::time_point after = pacer.nextFrameAt(next, 60);
    EXPECT_NEAR(seconds(after - next), 1.0 / 60, 1e-6) << "and the beat resumes from there";
}

TEST(FramePacer, WithVsyncTheRefreshPacesFramesAndThePacerOnlyCapsThem) {
    EXPECT_EQ(FramePacer::pacedRate(60, false), 60);
    EXPECT_EQ(FramePacer::pacedRate(-1, false), FramePacer::kDefaultFrameRate);
    EXPECT_EQ(FramePacer::pacedRate(60, true), 75);
    // The cap is a quarter above the rate asked for, in whole frames: 30 × 1.25 = 37.5 becomes 37.
    EXPECT_EQ(FramePacer::pacedRate(30, true), 37);

    // presents that wait for a 60 Hz refresh: the next frame may start at once
    FramePacer held;
    Clock::time_point at{};
    // 17 ms is longer than the cap's period of 1/75 s, about 13.3 ms, so the cap adds no wait.
    for (int i = 0; i < 10; ++i, at += milliseconds(17)) held.beginFrame(at);
    EXPECT_LE(held.nextFrameAt(at, FramePacer::pacedRate(60, true)), at + milliseconds(1));
    // presents that do not wait: frames are held to the capped rate
    FramePacer unheld;
    Clock::time_point t0{};
    unheld.beginFrame(t0);
    Clock::time_point next = unheld.nextFrameAt(t0 + milliseconds(1), FramePacer::pacedRate(60, true));
    EXPECT_NEAR(seconds(next - t0), 1.0 / 75, 1e-6);
}

}  // namespace
