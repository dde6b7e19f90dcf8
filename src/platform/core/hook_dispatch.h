#pragma once
// The one way the engine calls a component's hook: an exception the hook throws is logged
// with its object, class and hook ("component: Ball/BallManager: update: ...") and goes no
// further, so the other components and the rest of the frame still run.
#include <exception>
#include <functional>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {

void logHookFailure(const Component& c, std::string_view hookName, std::string_view what);

// hook: a member pointer (&Component::update) or a callable taking the component.
template <class Hook>
void guardedHook(Component& c, std::string_view hookName, Hook&& hook) {
    try {
        std::invoke(hook, c);
    } catch (const std::exception& e) {
        logHookFailure(c, hookName, e.what());
    } catch (...) {
        logHookFailure(c, hookName, "unknown error");
    }
}

// The hook on every enabled component of an active object, as contacts and the pointer
// deliver them. Hooks may add components; each sees the list as it stands.
template <class Hook>
void callHook(GameObject& o, std::string_view hookName, Hook hook) {
    for (std::size_t i = 0; i < o.components().size(); ++i) {
        Component& c = *o.components()[i];
        if (c.isActiveAndEnabled()) guardedHook(c, hookName, hook);
    }
}

}  // namespace platform
