#include "platform/lockstep_driver.h"

#include <algorithm>

#include "platform/core/display.h"
#include "platform/core/engine.h"
#include "platform/run_screen.h"
#include "platform/ui/ui_layout.h"

namespace platform {

namespace {
constexpr auto kHeadlessPoll = std::chrono::milliseconds(5);
// A window run owes at most this many frames: a long stall is not made up for at once.
constexpr double kMostOwedSeconds = 0.25;

bool isPointer(const InputEvent& e) {
    return e.kind == InputEvent::Pointer || e.kind == InputEvent::Move || e.kind == InputEvent::TouchEvent;
}
}  // namespace

Vec2 LockstepDriver::onMatchScreen(Vec2 point, Vec2 screen) {
    const Rect r = fitAspect(screen, kMatchScreen.x, kMatchScreen.y);
    if (r.width <= 0) return point;
    const float scale = kMatchScreen.x / r.width;
    return {(point.x - r.x) * scale, (point.y - r.y) * scale};
}

bool isOver(LockstepState state) { return state != LockstepState::Playing && state != LockstepState::Waiting; }

LockstepDriver::LockstepDriver(Engine& engine, int side, MatchTransport& transport, Hooks hooks,
                               std::function<double()> clock, bool headless)
    : engine_(engine),
      lockstep_(side),
      transport_(transport),
      hooks_(std::move(hooks)),
      clock_(std::move(clock)),
      headless_(headless) {
    engine_.frameSteer = [this](double dt, std::vector<InputEvent> queued) { tick(dt, std::move(queued)); };
    steering_ = true;
    flush();
}

LockstepDriver::~LockstepDriver() { release(); }

void LockstepDriver::release() {
    if (!steering_) return;
    flush();
    engine_.frameSteer = nullptr;
    steering_ = false;
    // the frames left the pointer where the match's last press or move put it, on the match's
    // screen and maybe the other side's: it goes back to where this device's rests, on its own
    // screen, so what it hovers over next is what lies under it; and a press the frames left
    // held (the other side's, let go in a frame this device never runs) is let go of, or this
    // device's next tap would not be one
    Input& in = engine_.input();
    const Vec2 rest = ownPointer_.value_or(in.pointerPosition());
    if (ownPointer_) in.queuePointerMove(rest);
    if (in.pointerHeld() && !ownHeld_) in.queuePointer(rest, false);
}

void LockstepDriver::leave() {
    if (isOver(state_)) return;
    flush();
    LockstepMessage bye;
    bye.from = lockstep_.known(lockstep_.side());
    bye.left = true;
    transport_.send(std::move(bye));
    stop(LockstepState::Left);
}

void LockstepDriver::stop(LockstepState state) {
    if (!isOver(state_)) setState(state);
}

void LockstepDriver::setState(LockstepState state) {
    if (state == state_) return;
    state_ = state;
    if (hooks_.changed) hooks_.changed(state);
}

void LockstepDriver::late() {
    const double now = clock_();
    if (lateSince_ < 0) lateSince_ = now;
    if (now - lateSince_ >= kAbandonSeconds) stop(LockstepState::Abandoned);
    else if (now - lateSince_ >= kWaitingShownAfter && state_ == LockstepState::Playing) setState(LockstepState::Waiting);
}

void LockstepDriver::pump() {
    for (MatchArrival& a : transport_.receive()) {
        if (a.side == lockstep_.otherSide()) {
            for (const auto& [frame, hash] : a.message.hashes) lockstep_.addOtherHash(frame, hash);
            if (a.message.left) otherLeftAt_ = a.message.from;
        }
        lockstep_.addFrames(a.side, a.message.from, std::move(a.message.frames));
    }
    // The other side left after the frames it gave: this side runs them first (the one in
    // which it left through the pause page among them), so both tables end alike.
    if (otherLeftAt_ && lockstep_.nextFrame() >= *otherLeftAt_) stop(LockstepState::OtherLeft);
    if (auto why = transport_.failure()) {
        failure_ = *why;
        stop(LockstepState::Failed);
    }
    if (auto frame = lockstep_.mismatch()) {
        mismatchFrame_ = *frame;
        stop(LockstepState::Mismatch);
    }
}

void LockstepDriver::flush() {
    while (auto m = lockstep_.outgoing()) transport_.send(std::move(*m));
}

void LockstepDriver::runOne() {
    const std::uint32_t frame = lockstep_.nextFrame();
    const std::array<FrameInput, 2> both = lockstep_.advance(std::exchange(pending_, {}));
    {
        RunScreen onMatchScreen(engine_, kMatchScreen, hooks_.screen);
        for (InputEvent& e : hooks_.merge(both)) engine_.input().queue(std::move(e));
        engine_.runFrame(kFrameSeconds);
        if ((frame + 1) % Lockstep::kHashEveryFrames == 0) lockstep_.addLocalHash(frame, hooks_.hash());
    }
    lateSince_ = -1;
    if (state_ == LockstepState::Waiting) setState(LockstepState::Playing);
    if (hooks_.ran) hooks_.ran();
    if (otherLeftAt_ && lockstep_.nextFrame() >= *otherLeftAt_) stop(LockstepState::OtherLeft);
}

void LockstepDriver::tick(double wallDt, FrameInput queued) {
    // focus stays on its device: the other table never sees it
    const Vec2 screen = screenSize(engine_);
    for (InputEvent& e : queued) {
        if (e.kind == InputEvent::Focus) continue;
        if (isPointer(e)) {
            ownPointer_ = e.position;
            if (e.kind == InputEvent::Pointer) ownHeld_ = e.down;
            e.position = onMatchScreen(e.position, screen);
        }
        pending_.push_back(std::move(e));
    }
    if (pending_.size() > kMostEventsPerFrame) pending_.erase(pending_.begin(), pending_.end() - kMostEventsPerFrame);
    pump();
    if (isOver(state_)) {
        engine_.drawOnly();
        return;
    }

    int ran = 0;
    if (headless_) {
        while (!lockstep_.canRun() && !isOver(state_)) {
            late();
            if (isOver(state_)) break;
            transport_.waitForArrival(kHeadlessPoll);
            pump();
        }
        if (!isOver(state_)) {
            runOne();
            ran = 1;
        }
    } else {
        owed_ = std::min(owed_ + wallDt, kMostOwedSeconds);
        while (steering_ && lockstep_.canRun() && ran < kMostFramesPerTick && !isOver(state_)) {
            // behind the other side: run on without waiting for the wall clock
            const bool behind = lockstep_.known(lockstep_.otherSide()) > lockstep_.nextFrame() + 2 * Lockstep::kDelayFrames;
            if (owed_ < kFrameSeconds && !behind) break;
            owed_ = std::max(0.0, owed_ - kFrameSeconds);
            runOne();
            ++ran;
            pump();
        }
        if (!lockstep_.canRun() && !isOver(state_)) late();
    }
    if (steering_) flush();
    if (ran == 0) engine_.drawOnly();
}

}  // namespace platform
