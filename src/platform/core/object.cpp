/*
 * Keeps the tree of transforms and wakes the components of the objects on it. Local position,
 * rotation and scale are what is stored; world position and rotation are worked out through the
 * parents and cached until a change clears them. Changes also run down the tree, to mark objects
 * for physics and to settle which are active. Components join their object and the scene in
 * attach, and their awake and onEnable hooks run there or, for an object activated later, in
 * wakeComponents.
 */
#include "platform/core/object.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/hook_dispatch.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace platform {

namespace {
Vec3 scaled(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
Vec3 unscaled(Vec3 a, Vec3 b) {
    auto div = [](float v, float s) { return s == 0 ? 0.0f : v / s; };
    return {div(a.x, b.x), div(a.y, b.y), div(a.z, b.z)};
}
}  // namespace

Vec3 Transform::transformPoint(Vec3 local) const {
    // Scale, then turn, then shift: with scale 2, a quarter turn about z and position (5, 0, 0),
    // the point (1, 0, 0) becomes (2, 0, 0), then (0, 2, 0), then (5, 2, 0).
    Vec3 q = localRotation_.rotate(scaled(localScale_, local)) + localPosition_;
    return parent_ ? parent_->transformPoint(q) : q;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    Vec3 q = parent_ ? parent_->inverseTransformPoint(world) : world;
    return unscaled(localRotation_.conjugate().rotate(q - localPosition_), localScale_);
}

Vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    if (!positionKnown_) {
        worldPosition_ = parent_->transformPoint(localPosition_);
        positionKnown_ = true;
    }
    return worldPosition_;
}

void Transform::setPosition(Vec3 world) {
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(world) : world);
}

Quat Transform::rotation() const {
    if (!parent_) return localRotation_;
    if (!rotationKnown_) {
        worldRotation_ = parent_->rotation() * localRotation_;
        rotationKnown_ = true;
    }
    return worldRotation_;
}

void Transform::setRotation(Quat world) {
    // World rotation is parent times local, so the parent's opposite turn on the left leaves the
    // local one.
    setLocalRotation(parent_ ? parent_->rotation().conjugate() * world : world);
}

void Transform::setFromPhysics(Vec3 world, Quat rotation) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(world) : world;
    localRotation_ = parent_ ? parent_->rotation().conjugate() * rotation : rotation;
    // Unlike markMoved, this does not mark the object itself for physics, as the pose came from
    // there; its children moved along with it and are marked.
    positionKnown_ = rotationKnown_ = false;
    for (Transform* c : children_) c->markMoved(false);
}

void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    owner_->markForPhysics(kPhysicsRescaled);
    for (Transform* c : children_) c->markMoved(true);
}

void Transform::markMoved(bool scale) {
    positionKnown_ = rotationKnown_ = false;
    owner_->markForPhysics(scale ? kPhysicsMoved | kPhysicsRescaled : kPhysicsMoved);
    for (Transform* c : children_) c->markMoved(scale);
}

void Transform::forgetWorld() {
    positionKnown_ = rotationKnown_ = false;
    for (Transform* c : children_) c->forgetWorld();
}

Vec3 Transform::lossyScale() const { return parent_ ? scaled(parent_->lossyScale(), localScale_) : localScale_; }

void Transform::setParent(Transform* parent, bool keepWorldPosition) {
    // Read before the link changes, as both depend on the old parent. World scale is not restored,
    // even with keepWorldPosition.
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    forgetWorld();
    if (parent_) parent_->children_.push_back(this);
    owner_->refreshActivity();
    markMoved(true);
    if (keepWorldPosition) {
        setPosition(worldPos);
        setRotation(worldRot);
    }
}

Transform* Transform::find(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->gameObject().name != head) continue;
        if (slash == std::string_view::npos) return c;
        // Siblings may share a name: when the rest of the path is not found below this one, the
        // next is tried.
        if (Transform* t = c->find(path.substr(slash + 1))) return t;
    }
    return nullptr;
}

GameObject::GameObject(Scene& scene, std::string n) : name(std::move(n)), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() {
    if (transform_.parent()) transform_.setParent(nullptr, false);
    for (Transform* c : transform_.children()) {
        // Unlinked by hand, as setParent would erase from the very list this loop walks.
        c->parent_ = nullptr;
        c->forgetWorld();
        c->owner_->refreshActivity();
    }
}

void GameObject::refreshActivity() {
    const Transform* parent = transform_.parent();
    // Reads the parent's settled flag, so the walk must go from the top down: children are
    // refreshed last.
    activeInHierarchy_ = active_ && (!parent || parent->gameObject().activeInHierarchy_);
    scene_->startsDue_ = true;
    markForPhysics(kPhysicsSettings);
    for (auto& c : components_) scene_->restage(*c);
    for (Transform* c : transform_.children()) c->owner_->refreshActivity();
}

void GameObject::setActive(bool on) {
    if (active_ == on) return;
    active_ = on;
    refreshActivity();
    // Under an inactive parent the object's own flag changes but no hook runs; wakeComponents
    // reaches it once the parent is activated.
    if (on && activeInHierarchy()) wakeComponents();
}

void GameObject::wakeComponents() {
    // This object and its active children, awake first and then onEnable, as on load.
    std::vector<GameObject*> tree;
    auto collect = [&tree](auto& self, GameObject& o) -> void {
        if (!o.active_) return;
        tree.push_back(&o);
        for (Transform* c : o.transform_.children()) self(self, c->gameObject());
    };
    collect(collect, *this);
    // The tree is listed before any hook runs, so hooks that add children do not disturb the walk.
    // Components go by index with the size read afresh, as a hook may add some.
    for (GameObject* o : tree)
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (!c.awoken_) {
                // Set before the hook, so an awake that leads back here is not run twice.
                c.awoken_ = true;
                guardedHook(c, "awake", &Component::awake);
            }
        }
    for (GameObject* o : tree)
        for (std::size_t i = 0; i < o->components_.size(); ++i)
            if (o->components_[i]->enabled_) guardedHook(*o->components_[i], "onEnable", &Component::onEnable);
}

Component* GameObject::getComponent(std::string_view typeName) const {
    for (auto& c : components_)
        if (c->typeName() == typeName) return c.get();
    return nullptr;
}

void GameObject::attach(std::unique_ptr<Component> c, std::type_index type, std::string typeName, bool wake) {
    c->object_ = this;
    c->type_ = type;
    if (typeName.empty()) {
        const ComponentType* t = scene_->engine().registry().find(type);
        typeName = t ? t->name : type.name();
    }
    c->typeName_ = std::move(typeName);
    // The object's order fills the high bits and the place on the object the low ones: the third
    // component gets 2 there. This must come before push_back, which changes the size.
    c->sceneOrder_ = (sceneOrder_ << Component::kOrderBitsOnObject) | components_.size();
    Component& ref = *c;
    components_.push_back(std::move(c));
    scene_->enlist(ref);
    if (wake && activeInHierarchy()) {
        ref.awoken_ = true;
        guardedHook(ref, "awake", &Component::awake);
        if (ref.enabled_) guardedHook(ref, "onEnable", &Component::onEnable);
    }
}

}  // namespace platform
