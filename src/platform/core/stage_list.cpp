#include "platform/core/stage_list.h"

#include <algorithm>

namespace platform {

namespace {
bool before(const Component* a, const Component* b) { return a->sceneOrder() < b->sceneOrder(); }
}  // namespace

void StageList::add(Component& c) {
    items_.insert(std::upper_bound(items_.begin(), items_.end(), &c, before), &c);
    // One that goes in among those already reached (the one being visited, coming back, is
    // one of them) waits for the next pass.
    if (running_ && c.sceneOrder() <= visiting_) ++next_;
}

void StageList::remove(const Component& c) {
    const auto at = std::lower_bound(items_.begin(), items_.end(), &c, before);
    if (at == items_.end() || *at != &c) return;
    if (running_ && static_cast<std::size_t>(at - items_.begin()) < next_) --next_;
    items_.erase(at);
}

}  // namespace platform
