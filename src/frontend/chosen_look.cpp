/*
 * Applies the starting choice in awake() through setChosen(), which later callers use too, so the
 * face colour and the tick change together; a missing image or tick is skipped.
 */
#include "frontend/chosen_look.h"

#include "platform/core/fields.h"
#include "platform/core/object.h"
#include "platform/ui/ui.h"

namespace Drovane {

void ChosenLook::describe(platform::Fields& f) {
    f.field("chosen", chosen);
    f.field("chosenColour", chosenColour);
    f.field("otherColour", otherColour);
    f.field("tick", tick);
}

void ChosenLook::awake() { setChosen(chosen); }

void ChosenLook::setChosen(bool on) {
    chosen = on;
    if (auto* face = gameObject().getComponent<platform::UIImage>()) face->color = on ? chosenColour : otherColour;
    if (tick) tick->setActive(on);
}

}  // namespace Drovane
