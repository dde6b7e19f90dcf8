/*
 * Owns the scene's objects and takes their components through waking, starting, updating,
 * sequences and destruction. Waking sets the flag that runStarts requires; runStarts then calls
 * restage, which moves a component on or off the update lists as it becomes due or stops being so.
 * The stages pass the current object order to their lists to hold back objects made meanwhile.
 * processDestroys marks whole subtrees, clears the lists of them and only then frees the objects.
 */
#include "platform/core/scene.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/hook_dispatch.h"
#include "platform/core/log.h"
#include "platform/core/reference_map.h"

namespace platform {

Scene::Scene(Engine& engine, std::string id) : engine_(&engine), id_(std::move(id)) {}

Scene::~Scene() {
    // Set before the first object goes, so that a restage during teardown leaves the lists alone.
    closing_ = true;
    // Children first, so that no object outlives the parent it points to.
    while (!objects_.empty()) objects_.pop_back();
}

GameObject& Scene::createObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& o = *objects_.back();
    // The counter only grows, so a destroyed object's number is not given out again.
    o.sceneOrder_ = nextObjectOrder_++;
    if (parent) o.transform().setParent(parent, false);
    return o;
}

GameObject* Scene::findWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (o->tag == tag && !o->destroyed() && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (o->tag == tag && !o->destroyed() && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

GameObject* Scene::find(std::string_view name) const {
    for (auto& o : objects_)
        if (o->name == name && !o->destroyed() && o->activeInHierarchy()) return o.get();
    return nullptr;
}

// The first name is matched against root objects only, and the rest is left to Transform::find.
// For "Canvas/ResultPage" the slash is at 6, head is "Canvas" and the rest "ResultPage". If that
// root lacks the rest, the search goes on to the next root of the same name.
GameObject* Scene::findPath(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (auto& o : objects_) {
        if (o->transform().parent() || o->name != head || o->destroyed()) continue;
        if (slash == std::string_view::npos) return o.get();
        if (Transform* t = o->transform().find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

// Copies depth first and adds each pair to map, a parent before its children. The new components
// may still refer to the originals until the caller runs remapReferences. The returned reference
// stays good as objects_ grows, because the vector holds pointers to the objects.
GameObject& Scene::copyTree(const GameObject& original, Transform* parent,
                            std::vector<std::pair<const GameObject*, GameObject*>>& map) {
    GameObject& copy = createObject(original.name, parent);
    copy.tag = original.tag;
    copy.active_ = original.active_;
    copy.refreshActivity();
    const Transform& from = original.transform();
    copy.transform().setLocalPosition(from.localPosition());
    copy.transform().setLocalRotation(from.localRotation());
    copy.transform().setLocalScale(from.localScale());
    map.emplace_back(&original, &copy);
    for (auto& c : original.components()) {
        const ComponentType* type = engine_->registry().find(c->type());
        if (!type) {
            warn("scene: cannot copy component " + c->typeName() + " of " + original.name + ": not registered");
            continue;
        }
        copy.attach(type->clone(*c), c->type(), c->typeName(), false);
    }
    for (Transform* child : from.children()) copyTree(child->gameObject(), &copy.transform(), map);
    return copy;
}

GameObject& Scene::instantiate(const GameObject& original) {
    std::vector<std::pair<const GameObject*, GameObject*>> map;
    GameObject& copy = copyTree(original, nullptr, map);
    // The copy is a root, so the local position taken from the original is not enough. An original
    // at local (1,0,0) under an unrotated, unscaled parent at (5,0,0) is copied to (1,0,0), and
    // this line moves it to (6,0,0).
    copy.transform().setPosition(original.transform().position());
    copy.transform().setRotation(original.transform().rotation());
    // Has to come before waking, or awake could follow references into the original.
    remapReferences(map);
    if (copy.activeInHierarchy()) copy.wakeComponents();
    return copy;
}

GameObject& Scene::instantiate(const GameObject& original, Vec3 position, Quat rotation) {
    std::vector<std::pair<const GameObject*, GameObject*>> map;
    GameObject& copy = copyTree(original, nullptr, map);
    copy.transform().setPosition(position);
    copy.transform().setRotation(rotation);
    remapReferences(map);
    if (copy.activeInHierarchy()) copy.wakeComponents();
    return copy;
}

// Only queues the object, which stays usable until processDestroys finds its time reached. Queuing
// the same object twice is harmless: the marking can be repeated and leftover entries are dropped
// before anything is freed.
void Scene::destroy(GameObject& object, double delaySeconds) {
    pendingDestroys_.push_back({&object, engine_->time().timeSinceLevelLoad + delaySeconds});
}

void Scene::enlist(Component& c) {
    startsDue_ = true;
    // A component without stage hooks is not listed, so runStarts never marks it started.
    if (c.stageHooks_ != 0) starting_.add(c);
}

// Works out afresh whether the component is due and compares that with staged_, so repeated calls
// neither add it twice nor remove it twice. Disabling a started, staged component makes due false
// and takes it off each list its hooks name.
void Scene::restage(Component& c) {
    if (closing_) return;
    const GameObject& o = *c.object_;
    const bool due = c.started_ && !c.resting_ && c.enabled_ && o.activeInHierarchy_ && !o.destroyed_;
    if (due == c.staged_) return;
    c.staged_ = due;
    for (auto [hook, list] : {std::pair{Component::kUpdate, &updating_}, std::pair{Component::kLateUpdate, &lateUpdating_}}) {
        if (!(c.stageHooks_ & hook)) continue;
        if (due) list->add(c);
        else list->remove(c);
    }
}

void Scene::enlistSequences(Component& c) {
    if (c.sequenceListed_) return;
    c.sequenceListed_ = true;
    sequencing_.add(c);
}

namespace {
bool runsThisFrame(const Component& c) { return c.enabled() && c.gameObject().activeInHierarchy(); }
}  // namespace

// Runs in two passes, so every awake here comes before the first onEnable, and a component that
// awake disables gets no onEnable. The live objects are gathered first because a hook may create
// objects, and growth of objects_ would break a loop over it.
void Scene::wakeAll() {
    std::vector<GameObject*> live;
    for (auto& o : objects_)
        if (o->activeInHierarchy()) live.push_back(o.get());
    for (GameObject* o : live)
        for (auto& c : o->components_) {
            c->awoken_ = true;
            guardedHook(*c, "awake", &Component::awake);
        }
    for (GameObject* o : live)
        for (auto& c : o->components_)
            if (c->enabled_) guardedHook(*c, "onEnable", &Component::onEnable);
}

void Scene::runStarts() {
    if (!startsDue_) return;
    // Cleared before the run, so that a component enlisted by a start hook sets it again and is
    // seen next frame.
    startsDue_ = false;
    // Objects made during a stage wait for the next frame.
    bool anyStarted = false;
    starting_.run(nextObjectOrder_, [&anyStarted, &self = *this](Component& c) {
        if (c.started_ || !c.awoken_ || !runsThisFrame(c)) return;
        // Set before the restage below, which counts an unstarted component as not due.
        c.started_ = true;
        anyStarted = true;
        guardedHook(c, "start", &Component::start);
        self.restage(c);
    });
    // Those on inactive objects wait here for many frames: the list is only swept after a start.
    if (anyStarted) starting_.removeIf([](const Component& c) { return c.started_; });
}

void Scene::runUpdates() {
    updating_.run(nextObjectOrder_, [](Component& c) { guardedHook(c, "update", [](Component& running) { running.update(); }); });
}

// Ticks first, then frees stopped sequences, and drops a component from the list only when none
// remain. Clearing sequenceListed_ on the way out lets enlistSequences add it again.
void Scene::runSequences() {
    sequencing_.run(nextObjectOrder_, [](Component& c) { c.tickSequences(); });
    sequencing_.forEach([](Component& c) { c.freeStopped(); });
    sequencing_.removeIf([](Component& c) {
        if (!c.sequences_.empty()) return false;
        c.sequenceListed_ = false;
        return true;
    });
}

void Scene::runLateUpdates() {
    lateUpdating_.run(nextObjectOrder_, [](Component& c) {
        guardedHook(c, "lateUpdate", [](Component& running) { running.lateUpdate(); });
    });
}

void Scene::processDestroys() {
    const double now = engine_->time().timeSinceLevelLoad;
    bool any = false;
    for (auto it = pendingDestroys_.begin(); it != pendingDestroys_.end();) {
        // A destroy asked for at 10 with a delay of 2 has at = 12 and stays queued while the clock
        // shows 11.
        if (!timeReached(now, it->at)) {
            ++it;
            continue;
        }
        // The lambda takes itself as an argument because it has no name to call itself by.
        auto mark = [](auto& self, GameObject& o) -> void {
            o.destroyed_ = true;
            for (Transform* c : o.transform().children()) self(self, c->gameObject());
        };
        mark(mark, *it->object);
        it = pendingDestroys_.erase(it);
        any = true;
    }
    if (!any) return;
    // Forget pending destroys of objects that are going now, then free them children first.
    pendingDestroys_.erase(std::remove_if(pendingDestroys_.begin(), pendingDestroys_.end(),
                                          [](const PendingDestroy& p) { return p.object->destroyed(); }),
                           pendingDestroys_.end());
    auto going = [](const Component& c) { return c.gameObject().destroyed(); };
    // Must precede the freeing, since the test reads each component's object.
    for (StageList* list : {&starting_, &updating_, &lateUpdating_, &sequencing_}) list->removeIf(going);
    // Going backwards, an erase shifts only entries already visited: with 2 and 4 going, 4 is
    // erased first and 2 is still in its place.
    for (std::size_t i = objects_.size(); i-- > 0;)
        if (objects_[i]->destroyed()) objects_.erase(objects_.begin() + static_cast<std::ptrdiff_t>(i));
}

}  // namespace platform
