/*
 * Drives sequences by keeping each wait in the coroutine's promise and testing it against a shared
 * clock. begin() stores the clock's address, so the clock must outlive the sequence, and runs to
 * the first wait. tick() then resumes the innermost awaited sequence once its wait is over, and a
 * finished child hands control back to its parent.
 */
#include "platform/core/sequence.h"

#include "platform/core/check.h"
#include "platform/core/math.h"

namespace platform {

namespace {

Sequence::Handle innermost(Sequence::Handle h) {
    while (h.promise().wait == Sequence::Wait::Child && h.promise().child) h = h.promise().child;
    return h;
}

bool waitOver(Sequence::promise_type& p) {
    const SequenceClock& c = *p.clock;
    switch (p.wait) {
        case Sequence::Wait::None: return true;
        case Sequence::Wait::Seconds: return timeReached(c.gameTime, p.resumeAt);
        case Sequence::Wait::Frame: return c.frame > p.resumeAfterFrame;
        case Sequence::Wait::Until: return p.until();
        // A parent is resumed by the end of its child, not by the clock.
        case Sequence::Wait::Child: return false;
    }
    return true;
}
}  // namespace

void Sequence::begin(const SequenceClock& clock) {
    if (!h_) return;
    TABLEFOOTBALL_CHECK(!h_.done());
    h_.promise().clock = &clock;
    h_.resume();
}

bool Sequence::tick() {
    if (done()) return false;
    // The sequence may start others while it runs, which can move this object; keep the handle.
    Handle root = h_;
    Handle leaf = innermost(root);
    auto& p = leaf.promise();
    if (waitOver(p)) {
        // Cleared before resuming, because the sequence records its next wait in these same
        // fields.
        p.wait = Wait::None;
        p.until = nullptr;
        TABLEFOOTBALL_CHECK(!leaf.done());
        leaf.resume();
    }
    return !root.done();
}

std::coroutine_handle<> Sequence::ChildAwaiter::await_suspend(Handle awaiting) {
    parent = awaiting;
    auto& pp = parent.promise();
    auto& cp = child.h_.promise();
    // A nested sequence does not pass through begin(), so it takes its parent's clock here;
    // returning its handle starts it at once.
    cp.clock = pp.clock;
    cp.parent = parent;
    pp.wait = Wait::Child;
    pp.child = child.h_;
    return child.h_;
}

void Sequence::ChildAwaiter::await_resume() {
    // Empty when the child was already done and nothing was suspended.
    if (parent) {
        parent.promise().wait = Wait::None;
        parent.promise().child = {};
    }
    if (child.h_) {
        if (auto e = child.h_.promise().error) std::rethrow_exception(e);
    }
}

void waitSeconds::await_suspend(Sequence::Handle h) const {
    auto& p = h.promise();
    p.wait = Sequence::Wait::Seconds;
    p.resumeAt = p.clock->gameTime + seconds;
}

void nextFrame::await_suspend(Sequence::Handle h) const {
    auto& p = h.promise();
    p.wait = Sequence::Wait::Frame;
    // Suspended in frame 7, it resumes in frame 8, as the test is strictly greater.
    p.resumeAfterFrame = p.clock->frame;
}

void waitUntil::await_suspend(Sequence::Handle h) const {
    auto& p = h.promise();
    p.wait = Sequence::Wait::Until;
    p.until = predicate;
}

}  // namespace platform
