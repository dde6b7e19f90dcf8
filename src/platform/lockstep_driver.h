#pragma once
// Runs an engine's frames in lockstep with another device: while it lives it steers the
// engine's frames (Engine::frameSteer). A frame's own input is handed to the lockstep and
// the transport; a frame runs when both sides' input for it is known, with the input the
// game makes of both (`merge`), at the fixed frame length. Every so often the game's state
// hash is taken and compared with the other side's.
//
// In a window, frames run at the wall clock's pace; a device that is behind the other runs
// several a frame until it has caught up, and while the other side's input is late the
// table stands still (drawn, not run). Headless, every frame runs: it waits for the other
// side's input as long as that may take.
//
// Both tables run on one screen, the match's 1920 x 1080 pixels, whatever each device's:
// this device's pointer positions are carried from its screen (its largest centred 16:9
// part, where the table and the canvas are drawn) onto the match's as they are gathered,
// and while a frame runs the engine's display is the match's, so both devices read every
// position alike, to the last bit. The frame is drawn on this device's screen.
//
// The match stops for good when the hashes differ, when the other side left (once this side
// ran the frames it gave before it left), when the transport fails, or when the other side's
// input has been late for kAbandonSeconds.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/math.h"
#include "platform/lockstep.h"
#include "platform/match_transport.h"

namespace platform {

class Engine;

enum class LockstepState { Playing, Waiting, Mismatch, OtherLeft, Left, Abandoned, Failed };

// Whether the match has stopped in that state.
bool isOver(LockstepState state);

class LockstepDriver {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    static constexpr double kWaitingShownAfter = 0.5;
    static constexpr double kAbandonSeconds = 30;
    static constexpr int kMostFramesPerTick = 30;  // catching up: 30 frames in one of 1/60 s

    struct Hooks {
        // The input the frame runs with, from both sides' (host's first).
        std::function<FrameInput(const std::array<FrameInput, 2>&)> merge;
        // The table's state as a number (positions, velocities, scores, clock, round).
        std::function<std::uint64_t()> hash;
        // The state changed (shown and logged by the game); may be empty.
        std::function<void(LockstepState)> changed;
        // A frame ran; the game may release() the driver here (not destroy it). May be empty.
        std::function<void()> ran;
        // The table is about to run or be drawn on a screen of that size: the game fits its
        // views to it. May be empty.
        std::function<void(Vec2)> screen;
    };

    static constexpr Vec2 kMatchScreen{1920, 1080};
    // Where a point of a screen of that size lands on the match's screen.
    static Vec2 onMatchScreen(Vec2 point, Vec2 screen);

    // clock: wall seconds, steadily rising (a test's own clock where it must be pinned).
    LockstepDriver(Engine& engine, int side, MatchTransport& transport, Hooks hooks, std::function<double()> clock,
                   bool headless);
    ~LockstepDriver();
    LockstepDriver(const LockstepDriver&) = delete;
    LockstepDriver& operator=(const LockstepDriver&) = delete;

    LockstepState state() const { return state_; }
    const Lockstep& lockstep() const { return lockstep_; }
    // The first frame whose hashes differed, in the Mismatch state.
    std::uint32_t mismatchFrame() const { return mismatchFrame_; }
    // The transport's reason, in the Failed state.
    const std::string& failure() const { return failure_; }

    // This side leaves: the other is told, and the match stops here.
    void leave();
    // Stops steering the engine (the table ended); what is still to be sent goes first, and
    // the pointer is this device's own again, where it rests on its screen, held only if this
    // device holds it.
    void release();
    bool steering() const { return steering_; }

    // One engine frame (the steer).
    void tick(double wallDt, FrameInput queued);

private:
    void pump();
    void flush();
    void runOne();
    void stop(LockstepState state);
    void setState(LockstepState state);
    // The other side's input is late: waiting shown after a while, abandoned after longer.
    void late();

    Engine& engine_;
    Lockstep lockstep_;
    MatchTransport& transport_;
    Hooks hooks_;
    std::function<double()> clock_;
    bool headless_;
    bool steering_ = false;
    LockstepState state_ = LockstepState::Playing;
    FrameInput pending_;
    double owed_ = 0;
    double lateSince_ = -1;  // when the other side's input first kept a frame from running
    std::uint32_t mismatchFrame_ = 0;
    std::optional<std::uint32_t> otherLeftAt_;  // the frames the other side gave before it left
    std::optional<Vec2> ownPointer_;            // where this device's pointer last was, on its screen
    bool ownHeld_ = false;                      // and whether this device holds it down
    std::string failure_;
};

}  // namespace platform
