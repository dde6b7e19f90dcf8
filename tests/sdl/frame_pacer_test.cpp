/*
 * Checks when frames are due and whether the display's refresh can be left to time them. Every
 * time is made up from a zero time point and passed in, so nothing sleeps and the results do not
 * depend on the machine. One group asks the pacer for frame lengths and start times; the other
 * feeds evenly spaced presents to the vsync check until it decides.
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
    // A rate of zero or below means no rate was asked for and gives 60 frames a second.
    EXPECT_DOUBLE_EQ(FramePacer::periodOf(-1), 1.0 / 60);
    EXPECT_DOUBLE_EQ(FramePacer::periodOf(0), 1.0 / 60);
    EXPECT_DOUBLE_EQ(FramePacer::periodOf(30), 1.0 / 30);

    FramePacer pacer;
    Clock::time_point t0{};
    pacer.beginFrame(t0);
    // frames that take a little time still start on a steady beat
    Clock::time_point next = pacer.nextFrameAt(t0 + milliseconds(3), 30);
    EXPECT_NEAR(seconds(next - t0), 1.0 / 30, 1e-6);
    // Each call moves the beat on by one period, so the 5 ms of work is not added: the result is
    // 2/30 s from the start.
    next = pacer.nextFrameAt(next + milliseconds(5), 30);
    EXPECT_NEAR(seconds(next - t0), 2.0 / 30, 1e-6);
}

TEST(FramePacer, AFrameIsGivenTheTimeSinceThePreviousButNeverALeap) {
    FramePacer pacer;
    Clock::time_point t0{};
    // The first frame has no previous one to measure from, so it is given one period at 60 fps.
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
    EXPECT_LE(next, late) << "the late frame's successor starts at once";
    Clock::time_point after = pacer.nextFrameAt(next, 60);
    EXPECT_NEAR(seconds(after - next), 1.0 / 60, 1e-6) << "and the beat resumes from there";
}

using platform::sdl::VsyncPacing;

// Presents every `gap` for as long as the check times them; what it decides at the last,
// which holds from then on.
bool pacerWaitsAfter(VsyncPacing& pacing, milliseconds gap, int targetFrameRate) {
    Clock::time_point at{};
    // The first kTimedFrames - 1 presents must answer false, as the check is still timing; the
    // next one decides. The later call comes after a gap 50 times longer and must not change the
    // answer.
    for (int i = 1; i < VsyncPacing::kTimedFrames; ++i, at += gap) EXPECT_FALSE(pacing.presented(at, targetFrameRate));
    const bool waits = pacing.presented(at, targetFrameRate);
    EXPECT_EQ(pacing.presented(at + gap * 50, targetFrameRate), waits);
    return waits;
}

TEST(VsyncPacing, TheRefreshPacesFramesOnlyWhenItHoldsThemToTheTargetRate) {
    VsyncPacing none(false);
    EXPECT_TRUE(none.presented(Clock::time_point{}, 60)) << "without vsync the pacer always waits";

    // A 60 fps frame lasts 16.7 ms, so a gap of 16 ms has to pass as close enough, while 7 ms and
    // 1 ms do not. Each case needs a new object because the decision sticks.
    VsyncPacing sixty(true);
    EXPECT_FALSE(pacerWaitsAfter(sixty, milliseconds(16), 60)) << "a 60 Hz display paces a 60 fps game";
    VsyncPacing fast(true);
    EXPECT_TRUE(pacerWaitsAfter(fast, milliseconds(7), 60)) << "a 144 Hz display would run the game too fast";
    VsyncPacing ignored(true);
    EXPECT_TRUE(pacerWaitsAfter(ignored, milliseconds(1), 60)) << "a driver that does not wait";
    VsyncPacing slowTarget(true);
    EXPECT_TRUE(pacerWaitsAfter(slowTarget, milliseconds(16), 30)) << "a game asking for 30 fps on a 60 Hz display";
}

}  // namespace
