/*
 * Packs the active items into heights read once in awake, before lateUpdate moves anything.
 */
#include "match/button_column.h"

#include "platform/core/object.h"

namespace Drovane {

void ButtonColumn::describe(platform::Fields& f) { f.field("items", items); }

void ButtonColumn::awake() {
    slots_.clear();
    for (platform::GameObject* o : items)
        if (o) slots_.push_back(o->transform().localPosition().y);
}

void ButtonColumn::lateUpdate() {
    std::size_t slot = 0;
    for (platform::GameObject* o : items) {
        // Hidden items use up no slot: with heights 3, 1 and -1 and the first item hidden, the
        // second moves to 3 and the third to 1.
        if (!o || !o->activeSelf() || slot == slots_.size()) continue;
        platform::Transform& t = o->transform();
        const platform::Vec3 at = t.localPosition();
        if (at.y != slots_[slot]) t.setLocalPosition({at.x, slots_[slot], at.z});
        ++slot;
    }
}

}  // namespace Drovane
