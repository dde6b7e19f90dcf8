#pragma once
// Calls an engine hook on every enabled component of an active object, as the frame
// stages do: a hook that throws is logged with its object and class and the others still
// run. Hooks may add components; each sees the list as it stands.
#include <exception>
#include <string>

#include "platform/component.h"
#include "platform/log.h"
#include "platform/object.h"

namespace platform {

template <class Hook>
void callHook(GameObject& o, const char* hookName, Hook hook) {
    for (std::size_t i = 0; i < o.components().size(); ++i) {
        Component& c = *o.components()[i];
        if (!c.isActiveAndEnabled()) continue;
        try {
            hook(c);
        } catch (const std::exception& e) {
            log("component: " + o.name + "/" + c.typeName() + ": " + hookName + ": " + e.what());
        } catch (...) {
            log("component: " + o.name + "/" + c.typeName() + ": " + hookName + ": unknown error");
        }
    }
}

}  // namespace platform
