/*
 * Keeps the resets in a function-local static, built on first use, so a ClassWide constructed
 * during static initialisation can register in any order.
 */
#include "platform/core/class_state.h"

#include <vector>

namespace platform {

namespace {
std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> all;
    return all;
}
}  // namespace

void detail::addClassWideReset(std::function<void()> reset) { resets().push_back(std::move(reset)); }

void resetClassWideState() {
    for (auto& reset : resets()) reset();
}

}  // namespace platform
