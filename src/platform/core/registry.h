/*
 * Keeps functions that make and clone each registered class, stored by name, with a second index
 * from type to name. add() fills both maps, and both functions stamp the stage hooks that Scene
 * later tests to choose a component's lists.
 */
#pragma once
// Component classes register by class name, so scene files can name them and copies can
// be made without knowing the class.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "platform/core/component.h"

namespace platform {

struct ComponentType {
    std::string name;
    std::type_index type;
    std::function<std::unique_ptr<Component>()> make;
    std::function<std::unique_ptr<Component>(const Component&)> clone;
};

class ComponentRegistry {
public:
    template <class T>
    void add(std::string name) {
        // The cast in the clone function is unchecked: its argument must really be a T, as when
        // the entry was found by the component's own type.
        ComponentType t{name, typeid(T), [] { return withHooks(std::make_unique<T>()); },
                        [](const Component& c) { return withHooks(std::make_unique<T>(static_cast<const T&>(c))); }};
        // Comes first because the next line moves from both name and t.
        byType_.insert_or_assign(t.type, name);
        byName_.insert_or_assign(std::move(name), std::move(t));
    }
    const ComponentType* find(std::string_view name) const;
    const ComponentType* find(std::type_index type) const;

private:
    template <class T>
    static std::unique_ptr<Component> withHooks(std::unique_ptr<T> c) {
        c->stageHooks_ = Component::stageHooksOf<T>();
        return c;
    }
    std::map<std::string, ComponentType, std::less<>> byName_;
    std::map<std::type_index, std::string> byType_;
};

}  // namespace platform
