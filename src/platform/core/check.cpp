#include "platform/core/check.h"

#include <cstdio>
#include <cstdlib>

namespace platform::detail {

void checkFailed(const char* condition, std::source_location where) {
    std::fprintf(stderr, "%s:%u: %s: invariant broken: %s\n", where.file_name(), static_cast<unsigned>(where.line()),
                 where.function_name(), condition);
    std::abort();
}

}  // namespace platform::detail
