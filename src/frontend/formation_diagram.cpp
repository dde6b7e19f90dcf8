/*
 * Scales table positions from FormationManager to the size of the object's own image, once, in
 * awake(); a later change of formationId moves nothing.
 */
#include "frontend/formation_diagram.h"

#include "platform/core/object.h"
#include "platform/ui/ui.h"
#include "teams/formation_manager.h"

namespace Drovane {

void FormationDiagram::describe(platform::Fields& f) { f.field("formationId", formationId); }

void FormationDiagram::awake() {
    const auto* picture = gameObject().getComponent<platform::UIImage>();
    if (!picture) return;
    for (int slot = 0; slot < 5; ++slot) {
        platform::Transform* unit = transform().child(static_cast<std::size_t>(slot));
        if (!unit) return;
        const platform::Vec3 p = FormationManager::getPositionInFormation(formationId, slot);
        // Table units become a share of the picture measured from its centre: on an image 340
        // wide, x = 8.5 gives 8.5 / 34 * 340 = 85. y is first shifted by the table's centre, so y
        // = -1 lands on 0. The child keeps its own z.
        unit->setLocalPosition({p.x / kTableLength * picture->size.x, (p.y - kTableCentreY) / kTableWidth * picture->size.y,
                                unit->localPosition().z});
    }
}

}  // namespace Drovane
