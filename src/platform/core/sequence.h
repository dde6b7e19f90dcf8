#pragma once
// Timed sequences: C++20 coroutines that wait on the game clock. A component starts one
// with startSequence(); it runs at once up to its first wait, is resumed by the frame loop
// after the frame's updates, and is destroyed with its owner. Waits read the scaled game
// clock, so a time scale of 0 freezes waitSeconds (nextFrame and waitUntil still resume).
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace platform {

// What a suspended sequence reads to decide whether it may go on.
struct SequenceClock {
    double gameTime = 0;      // scaled seconds
    std::uint64_t frame = 0;  // frames run so far
};

class Sequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class Wait { None, Seconds, Frame, Until, Child };

    struct promise_type {
        Wait wait = Wait::None;
        double resumeAt = 0;
        std::uint64_t resumeAfterFrame = 0;
        std::function<bool()> until;
        Handle child;                      // the nested sequence this one awaits
        std::coroutine_handle<> parent;    // who awaits this one, if nested
        const SequenceClock* clock = nullptr;
        std::exception_ptr error;

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept {
                auto parent = h.promise().parent;
                return parent ? parent : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Sequence() = default;
    Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { reset(); }

    bool valid() const { return static_cast<bool>(h_); }
    bool done() const { return !h_ || h_.done(); }

    // Runs the sequence up to its first wait (or its end), reading waits from clock.
    void begin(const SequenceClock& clock);
    // Resumes the innermost waiting sequence when its wait is over. Returns false once done.
    bool tick();
    // The exception that ended the sequence, if any.
    std::exception_ptr error() const { return h_ ? h_.promise().error : nullptr; }

    // Awaiting another sequence runs it nested, inside this one's timeline.
    struct ChildAwaiter {
        Sequence& child;
        Handle parent{};
        bool await_ready() { return !child.h_ || child.h_.done(); }
        std::coroutine_handle<> await_suspend(Handle parent);
        void await_resume();
    };
    ChildAwaiter operator co_await() & { return {*this}; }
    ChildAwaiter operator co_await() && { return {*this}; }

private:
    explicit Sequence(Handle h) : h_(h) {}
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

// Suspends for a number of seconds of scaled game time.
struct waitSeconds {
    double seconds;
    explicit waitSeconds(double s) : seconds(s) {}
    bool await_ready() const { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const {}
};

// Suspends until the next frame's sequence stage.
struct nextFrame {
    bool await_ready() const { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const {}
};

// Goes on as soon as the predicate holds; checked once per frame while it does not.
struct waitUntil {
    std::function<bool()> predicate;
    explicit waitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return predicate(); }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const {}
};

}  // namespace platform
