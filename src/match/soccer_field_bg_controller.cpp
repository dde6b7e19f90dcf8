/*
 * Picks a material by index from a list and puts it on this object's renderer when the component
 * starts. The stored id is applied first; in a tournament the random one is applied over it, so
 * the later call wins.
 */
#include "match/soccer_field_bg_controller.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/ui/render.h"
#include "store/keys.h"
#include "store/settings_store.h"

namespace Drovane {

void SoccerFieldBgController::describe(platform::Fields& f) { f.field("availableFields", availableFields); }

void SoccerFieldBgController::start() {
    const SettingsStore& store = engine().services().get<SettingsStore>();
    selectedFieldId = store.readInt(keys::GameField, 0);
    platform::log("selectedFieldId: " + std::to_string(selectedFieldId));
    randomFieldId = random().range(0, static_cast<int>(availableFields.size()));
    dress(selectedFieldId);
    if (store.readInt(keys::IsTournament) == 1) dress(randomFieldId);
}

void SoccerFieldBgController::dress(int fieldId) {
    // A stored id beyond the list keeps the look the scene gave the pitch.
    if (fieldId < 0 || static_cast<std::size_t>(fieldId) >= availableFields.size()) return;
    auto* look = gameObject().getComponent<platform::Renderer>();
    if (!look) return;
    look->material.ref = availableFields[static_cast<std::size_t>(fieldId)];
    // The texture set for the previous look is dropped, or it would stay beside the new material
    // name.
    look->material.mainTexture = {};
}

}  // namespace Drovane
