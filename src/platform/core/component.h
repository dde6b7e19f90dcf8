#pragma once
// A behaviour attached to a scene object. The engine calls the hooks; every hook is empty
// by default. A component owns the sequences it starts; they end when it is destroyed.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/fields.h"
#include "platform/core/result.h"
#include "platform/core/sequence.h"

namespace platform {

class Collider;
class ComponentRegistry;
class Engine;
class GameObject;
class Input;
class Random;
class Scene;
class Transform;
struct Collision;
struct Time;

// Named operations a component offers to buttons and flow machines.
class Ops {
public:
    virtual ~Ops() = default;
    virtual void op(std::string_view name, std::function<void()> run) = 0;
    // An operation that takes one text, given by the binding ("GoToScene" with a scene id).
    virtual void op(std::string_view name, std::function<void(const std::string&)> run) {
        op(name, [run = std::move(run)] { run({}); });
    }
};

class Component {
public:
    virtual ~Component();

    // Scene fields and named operations.
    virtual void describe(Fields&) {}
    virtual void ops(Ops&) {}

    // Called by the scene loader once every field of the scene is read (a flow machine reads
    // its file here); a failure is a load error of this component's object.
    virtual Result<void> loaded() { return {}; }

    // Hooks, in the order the frame loop calls them.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onMouseDown() {}
    virtual void onMouseDrag() {}
    virtual void onMouseUp() {}

    GameObject& gameObject() const { return *object_; }
    Transform& transform() const;
    Scene& scene() const;
    Engine& engine() const;
    const Time& time() const;
    Input& input() const;
    Random& random() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;
    // A component with nothing to do each frame until something happens to it (a silent
    // sound source) rests: the update stages pass it by without a call until it stops.
    void setResting(bool on);

    // Runs the sequence now up to its first wait; this component owns it from then on.
    void startSequence(Sequence sequence);
    // Safe from inside one of them: stopped sequences are freed after the sequence stage.
    void stopAllSequences();
    std::size_t runningSequences() const { return sequences_.size(); }

    // Calls a named operation; false when the component has none of that name.
    bool invoke(std::string_view op, const std::string& argument = {});
    bool offers(std::string_view op);

    const std::string& typeName() const { return typeName_; }
    std::type_index type() const { return type_; }

    // The per-frame hooks a class overrides; the frame stages visit only those that have one.
    enum StageHooks : unsigned { kStart = 1, kUpdate = 2, kLateUpdate = 4, kAllStages = 7 };
    template <class T>
    static constexpr unsigned stageHooksOf() {
        using Base = void (Component::*)();
        return (std::is_same_v<decltype(&T::start), Base> ? 0u : kStart) |
               (std::is_same_v<decltype(&T::update), Base> ? 0u : kUpdate) |
               (std::is_same_v<decltype(&T::lateUpdate), Base> ? 0u : kLateUpdate);
    }
    unsigned stageHooks() const { return stageHooks_; }
    // Its place in scene order: its object's place, then its own among the object's components.
    std::uint64_t sceneOrder() const { return sceneOrder_; }
    std::uint64_t objectOrder() const { return sceneOrder_ >> kOrderBitsOnObject; }
    static constexpr int kOrderBitsOnObject = 16;

protected:
    Component() = default;
    // Copies keep scene fields only; hooks and sequences start afresh on the copy.
    Component(const Component& other) : enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;

private:
    friend class ComponentRegistry;
    friend class GameObject;
    friend class Scene;
    GameObject* object_ = nullptr;
    std::type_index type_ = typeid(Component);
    std::string typeName_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool sequenceListed_ = false;  // on the scene's sequence stage
    bool resting_ = false;
    bool staged_ = false;  // on the scene's update and late update stages (those it has hooks for)
    unsigned stageHooks_ = kAllStages;
    std::uint64_t sceneOrder_ = 0;
    std::vector<Sequence> sequences_;
    std::vector<Sequence> stopped_;
    void tickSequences();
    void freeStopped() { stopped_.clear(); }
};

}  // namespace platform
