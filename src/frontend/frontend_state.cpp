/*
 * Keeps the shared FrontendState and returns it by reference, so callers change the one instance.
 */
#include "frontend/frontend_state.h"

#include "platform/core/class_state.h"

namespace Drovane {

namespace {
platform::ClassWide<FrontendState> state;
}  // namespace

FrontendState& frontendState() { return state.value; }

}  // namespace Drovane
