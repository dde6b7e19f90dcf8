#pragma once
// Scene objects and their transforms. Positions are in table coordinates (x goal to goal,
// y across, z normal to the table). Writing a position of an object with a rigid body
// teleports the body.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform {

class GameObject;
class Scene;

// What an object's body must take up at the next fixed step; the writes that change it mark
// it, the step reads and clears the marks. Nothing unmarked is synced.
enum PhysicsMark : std::uint8_t {
    kPhysicsMoved = 1,     // moved, turned or given another parent by code: the body is teleported
    kPhysicsRescaled = 2,  // its world scale may have changed: the shapes are measured again
    kPhysicsSettings = 4,  // activity, enabling, a collider's or the body's fields: compared again
};

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        markMoved(false);
    }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q) {
        localRotation_ = q;
        markMoved(false);
    }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);

    Vec3 position() const;
    void setPosition(Vec3 world);
    Quat rotation() const;
    void setRotation(Quat world);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 degrees) { setRotation(Quat::euler(degrees)); }
    Vec3 lossyScale() const;
    // World point of a local point, and back.
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;

    Transform* parent() const { return parent_; }
    void setParent(Transform* parent, bool keepWorldPosition = true);
    const std::vector<Transform*>& children() const { return children_; }
    Transform* child(std::size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    // The direct child with that name, or a path of names joined by "/".
    Transform* find(std::string_view path) const;

    GameObject& gameObject() const { return *owner_; }

    // For the physics step, which moves bodies without teleporting them (objects under a
    // moved body are marked moved).
    void setFromPhysics(Vec3 world, Quat rotation);

private:
    friend class GameObject;
    GameObject* owner_;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    // The world position and rotation as last worked out, until this transform or one above
    // it changes: many read them every frame, few move.
    mutable Vec3 worldPosition_;
    mutable Quat worldRotation_;
    mutable bool positionKnown_ = false;
    mutable bool rotationKnown_ = false;
    void markMoved(bool scale);
    void forgetWorld();
};

class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag = "Untagged";

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    bool activeSelf() const { return active_; }
    // Active itself and under active parents; kept up to date as activity and parents change.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activating runs awake (the first time) and onEnable of the object's components and children.
    void setActive(bool on);

    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (c->type() == typeid(T)) return static_cast<T*>(c.get());
        return nullptr;
    }
    template <class T>
    T* getComponentInChildren() const;
    Component* getComponent(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Adds a component made by code; it wakes at once when the object is active.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        c->stageHooks_ = Component::stageHooksOf<T>();
        T& ref = *c;
        attach(std::move(c), typeid(T), "");
        return ref;
    }
    // Attaches a component made elsewhere (the scene loader, instantiate).
    void attach(std::unique_ptr<Component> c, std::type_index type, std::string typeName, bool wake = true);

    bool destroyed() const { return destroyed_; }
    // Its place in scene order: objects made later come later.
    std::uint64_t sceneOrder() const { return sceneOrder_; }

    // For the physics: an object with a body keeps where its marks go (its slot in the
    // physics' own row of marks), so that a step reads the marks of all bodies side by side.
    void linkPhysicsMarks(std::vector<std::uint8_t>* marks, std::uint32_t slot) {
        physicsMarks_ = marks;
        physicsSlot_ = slot;
    }
    void markForPhysics(std::uint8_t what) {
        if (physicsMarks_) (*physicsMarks_)[physicsSlot_] |= what;
    }

private:
    friend class Scene;
    friend class Transform;
    Scene* scene_;
    Transform transform_;
    std::uint64_t sceneOrder_ = 0;
    bool active_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    std::vector<std::uint8_t>* physicsMarks_ = nullptr;
    std::uint32_t physicsSlot_ = 0;
    std::vector<std::unique_ptr<Component>> components_;
    void wakeComponents();
    void refreshActivity();
};

template <class T>
T* GameObject::getComponentInChildren() const {
    if (T* c = getComponent<T>()) return c;
    for (Transform* t : transform_.children())
        if (T* c = t->gameObject().getComponentInChildren<T>()) return c;
    return nullptr;
}

}  // namespace platform
