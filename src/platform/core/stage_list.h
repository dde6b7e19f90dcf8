#pragma once
// The components one frame stage visits, in scene order: their objects' order, then their
// order on the object. The scene decides who is listed (see Scene): components join and
// leave as they become due and stop being due, also while the stage runs. A component that
// joins during a pass is visited in that pass when it comes after the one being visited
// and its object existed when the pass began; one that leaves before its turn is passed
// by, just as a walk over the scene's objects that checked each one at its turn would do.
#include <cstdint>
#include <vector>

#include "platform/core/component.h"

namespace platform {

class StageList {
public:
    void add(Component& c);
    // Takes the component off the list; nothing when it is not on it.
    void remove(const Component& c);
    // Visits every listed component whose object is older than objectLimit.
    template <class Visit>
    void run(std::uint64_t objectLimit, Visit visit) {
        running_ = true;
        for (next_ = 0; next_ < items_.size();) {
            Component& c = *items_[next_++];
            visiting_ = c.sceneOrder();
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
    // While a pass runs: the items before next_ have been reached (their scene order is at
    // most visiting_, the order of the one being visited); those from next_ on are still to come.
    std::size_t next_ = 0;
    std::uint64_t visiting_ = 0;
    bool running_ = false;
};

}  // namespace platform
