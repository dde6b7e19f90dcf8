#include "platform/ui/ui_button.h"

#include "platform/core/log.h"
#include "platform/core/object.h"

namespace platform {

bool UIButton::click() {
    if (!interactable || !isActiveAndEnabled()) return false;
    for (const OpBinding& b : onClick) {
        bool done = false;
        if (b.object)
            for (auto& c : b.object->components())
                if (c->invoke(b.op, b.argument)) {
                    done = true;
                    break;
                }
        if (!done) warn("ui: " + gameObject().name + ": no operation '" + b.op + "' to call");
    }
    return true;
}

}  // namespace platform
