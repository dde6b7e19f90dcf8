#include "platform/core/stage_list.h"

#include <algorithm>


namespace platform {

void StageList::add(Component& c) {
    auto before = [](const Component* a, const Component* b) { return a->sceneOrder() < b->sceneOrder(); };
    auto at = std::upper_bound(items_.begin(), items_.end(), &c, before);
    const auto index = static_cast<std::size_t>(at - items_.begin());
    items_.insert(at, &c);
    // One put in before the component being visited must not make the pass visit that one again.
    if (running_ && index <= cursor_) ++cursor_;
}

}  // namespace platform
