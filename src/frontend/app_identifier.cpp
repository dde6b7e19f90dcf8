/*
 * Fills the bound text widget once, in start(), and does nothing when no widget is bound.
 */
#include "frontend/app_identifier.h"

#include "frontend/app_info.h"
#include "platform/ui/ui.h"

namespace Drovane {

void APPidentifier::describe(platform::Fields& f) { f.field("identifiertext", identifiertext); }

void APPidentifier::start() {
    if (identifiertext) identifiertext->text = productName() + "  " + versionText();
}

}  // namespace Drovane
