#pragma once
// The components one frame stage visits, in scene order: their objects' order, then their
// order on the object. A component joins when it is attached (or, for the sequence stage,
// when it starts a sequence) and leaves when the stage is done with it or its object is
// freed; the stage itself skips those that are not active and enabled at the time, so
// activating, enabling and disabling change nothing here. A component that joins while the
// stage runs is visited in the same pass when it comes after the one running and its object
// existed when the pass began, just as a walk over the scene's objects would do.
#include <cstdint>
#include <vector>

#include "platform/core/component.h"

namespace platform {

class StageList {
public:
    void add(Component& c);
    // Visits every listed component whose object is older than objectLimit.
    template <class Visit>
    void run(std::uint64_t objectLimit, Visit visit) {
        running_ = true;
        for (cursor_ = 0; cursor_ < items_.size(); ++cursor_) {
            Component& c = *items_[cursor_];
            if (c.objectOrder() < objectLimit) visit(c);
        }
        running_ = false;
    }
    // Drops the components for which leave(component) is true; not while the stage runs.
    template <class Leave>
    void removeIf(Leave leave) {
        std::erase_if(items_, [&](Component* c) { return leave(*c); });
    }
    template <class Visit>
    void forEach(Visit visit) const {
        for (Component* c : items_) visit(*c);
    }
    std::size_t size() const { return items_.size(); }

private:
    std::vector<Component*> items_;
    std::size_t cursor_ = 0;
    bool running_ = false;
};

}  // namespace platform
