/*
 * Finds a type by name directly, or by type through the name registered for it; an unknown key
 * gives null.
 */
#include "platform/core/registry.h"

namespace platform {

const ComponentType* ComponentRegistry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &it->second;
}

const ComponentType* ComponentRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : find(it->second);
}

}  // namespace platform
