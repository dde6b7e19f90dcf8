/*
 * Writes the broken invariant to stderr, which is not fully buffered, so the message is out before
 * abort() ends the process.
 */
#include "platform/core/check.h"

#include <cstdio>
#include <cstdlib>

namespace platform::detail {

void checkFailed(const char* condition, const char* file, int line, const char* function) {
    std::fprintf(stderr, "%s:%d: %s: invariant broken: %s\n", file, line, function, condition);
    std::abort();
}

}  // namespace platform::detail
