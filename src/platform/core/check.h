#pragma once
// Invariant checks. A broken invariant (an index outside its table, a flow machine in a
// state it does not have, a body of another world, a sequence resumed after its end) would
// otherwise corrupt state silently; TABLEFOOTBALL_CHECK stops the program at once, naming
// the condition and the place. The builds made to find faults (dev, asan, fuzz) check;
// the optimised build (NDEBUG) compiles the checks away. Input from outside is never
// checked this way: it gets its own message.
namespace platform::detail {
[[noreturn]] void checkFailed(const char* condition, const char* file, int line, const char* function);
}

#ifdef NDEBUG
#define TABLEFOOTBALL_CHECK(condition) static_cast<void>(0)
#else
#define TABLEFOOTBALL_CHECK(condition) \
    ((condition) ? static_cast<void>(0) : ::platform::detail::checkFailed(#condition, __FILE__, __LINE__, __func__))
#endif
