/*
 * Spreads the active items evenly about x = 0 on each lateUpdate, leaving y and z alone.
 */
#include "match/centred_row.h"

#include "platform/core/object.h"

namespace Drovane {

void CentredRow::describe(platform::Fields& f) {
    f.field("items", items);
    f.field("spacing", spacing);
}

void CentredRow::lateUpdate() {
    std::vector<platform::GameObject*> shown;
    for (platform::GameObject* o : items)
        if (o && o->activeSelf()) shown.push_back(o);
    // With nothing shown, the unsigned size minus 1 below would wrap to a huge number.
    if (shown.empty()) return;
    // At a spacing of 6, three items stand at -6, 0 and 6, and two at -3 and 3.
    const float first = -spacing * static_cast<float>(shown.size() - 1) / 2;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        platform::Transform& t = shown[i]->transform();
        const platform::Vec3 at = t.localPosition();
        t.setLocalPosition({first + spacing * static_cast<float>(i), at.y, at.z});
    }
}

}  // namespace Drovane
