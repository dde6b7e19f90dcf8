#pragma once
// A component lists its scene fields in describe(Fields&). The same list serves loading
// from a scene file, copying references on instantiate, and listing fields for tools.
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/asset_names.h"
#include "platform/core/math.h"

namespace platform {

class Component;
class GameObject;

// A button click or a flow action: call the operation `op` of a component on `object`,
// with the text `argument` for an operation that takes one.
struct OpBinding {
    GameObject* object = nullptr;
    std::string op;
    std::string argument;
};

// Access to one component-reference field, whatever the referenced component's class.
struct ComponentSlot {
    std::type_index type;
    std::function<Component*()> get;
    std::function<void(Component*)> set;
};

class Fields {
public:
    virtual ~Fields() = default;

    virtual void field(std::string_view name, bool& v) = 0;
    virtual void field(std::string_view name, int& v) = 0;
    virtual void field(std::string_view name, float& v) = 0;
    virtual void field(std::string_view name, std::string& v) = 0;
    virtual void field(std::string_view name, Vec3& v) = 0;
    virtual void field(std::string_view name, Color& v) = 0;
    virtual void field(std::string_view name, GameObject*& v) = 0;
    virtual void field(std::string_view name, TextureRef& v) = 0;
    virtual void field(std::string_view name, SoundRef& v) = 0;
    virtual void field(std::string_view name, FontRef& v) = 0;
    virtual void field(std::string_view name, MaterialRef& v) = 0;
    virtual void field(std::string_view name, std::vector<int>& v) = 0;
    virtual void field(std::string_view name, std::vector<float>& v) = 0;
    virtual void field(std::string_view name, std::vector<std::string>& v) = 0;
    virtual void field(std::string_view name, std::vector<Vec3>& v) = 0;
    virtual void field(std::string_view name, std::vector<GameObject*>& v) = 0;
    virtual void field(std::string_view name, std::vector<TextureRef>& v) = 0;
    virtual void field(std::string_view name, std::vector<SoundRef>& v) = 0;
    virtual void field(std::string_view name, std::vector<MaterialRef>& v) = 0;
    virtual void field(std::string_view name, std::vector<OpBinding>& v) = 0;

    // A reference to a component of class T on another object.
    template <class T>
    void field(std::string_view name, T*& ref)
        requires std::is_base_of_v<Component, T>
    {
        componentRef(name, ComponentSlot{typeid(T), [&ref] { return static_cast<Component*>(ref); },
                                         [&ref](Component* c) { ref = static_cast<T*>(c); }});
    }
    template <class T>
    void field(std::string_view name, std::vector<T*>& refs)
        requires std::is_base_of_v<Component, T>
    {
        componentRefList(name, typeid(T), refs.size(),
                         [&refs](std::size_t n) { refs.assign(n, nullptr); },
                         [&refs](std::size_t i) {
                             return ComponentSlot{typeid(T),
                                                  [&refs, i] { return static_cast<Component*>(refs[i]); },
                                                  [&refs, i](Component* c) { refs[i] = static_cast<T*>(c); }};
                         });
    }

protected:
    virtual void componentRef(std::string_view name, ComponentSlot slot) = 0;
    virtual void componentRefList(std::string_view name, std::type_index type, std::size_t size,
                                  std::function<void(std::size_t)> resize,
                                  std::function<ComponentSlot(std::size_t)> slot) = 0;
};

}  // namespace platform
