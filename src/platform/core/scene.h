#pragma once
// A loaded screen: its objects in scene order (the order of the file, children after their
// parent; copies made at run time come last). Lookups by tag and name search that order
// and see only objects that are active in the hierarchy.
#include <memory>
#include <string>
#include <typeindex>
#include <string_view>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/stage_list.h"

namespace platform {

class Engine;

class Scene {
public:
    Scene(Engine& engine, std::string id);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& id() const { return id_; }
    Engine& engine() const { return *engine_; }

    // A new object at the end of the scene order, under parent when given. It is not woken:
    // the loader wakes everything at once, instantiate wakes the copy.
    GameObject& createObject(std::string name, Transform* parent = nullptr);

    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    GameObject* find(std::string_view name) const;
    // A path of names from a root object ("Canvas/ResultPage"); finds inactive objects too.
    GameObject* findPath(std::string_view path) const;

    // A copy of the object and its children, with references inside the copy pointing into it.
    GameObject& instantiate(const GameObject& original);
    GameObject& instantiate(const GameObject& original, Vec3 position, Quat rotation);
    // Destroyed at the end of the frame, or after delaySeconds of game time.
    void destroy(GameObject& object, double delaySeconds = 0);

    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // A per-scene engine service (the physics world), made on first use with the scene as
    // its argument and destroyed after the scene's objects.
    template <class T>
    T& system() {
        if (T* found = findSystem<T>()) return *found;
        auto made = std::make_shared<T>(*this);
        T& ref = *made;
        systems_.push_back({typeid(T), std::move(made)});
        return ref;
    }
    template <class T>
    T* findSystem() const {
        // A few systems, looked up every step: a short walk, no ordering of type names.
        for (const System& s : systems_)
            if (s.type == typeid(T)) return static_cast<T*>(s.service.get());
        return nullptr;
    }

    // Frame stages, run by the engine in frame order.
    void wakeAll();
    void runStarts();
    void runUpdates();
    void runSequences();
    void runLateUpdates();
    void processDestroys();

private:
    friend class Component;
    friend class GameObject;
    Engine* engine_;
    std::string id_;
    struct System {
        std::type_index type;
        std::shared_ptr<void> service;
    };
    std::vector<System> systems_;  // declared first: outlives the objects
    std::vector<std::unique_ptr<GameObject>> objects_;
    struct PendingDestroy {
        GameObject* object;
        double at;
    };
    std::vector<PendingDestroy> pendingDestroys_;
    std::uint64_t nextObjectOrder_ = 0;
    // Per-stage lists: the start list holds those that still have to start (and must, to be
    // updated); the update lists those that are due there, started, not resting, enabled and
    // on an object active in the hierarchy, so that the many quiet or hidden ones cost the
    // frames nothing; the sequence list those with running or just stopped sequences.
    StageList starting_, updating_, lateUpdating_, sequencing_;
    bool closing_ = false;  // the scene is freeing its objects: the lists are done with
    // Something may start: a component joined, an object's activity changed or a component
    // was enabled since the start stage last looked. Components waiting on inactive objects
    // cost the frames nothing otherwise.
    bool startsDue_ = true;
    void enlist(Component& c);
    // Puts the component on the update lists or takes it off as it became due or stopped being.
    void restage(Component& c);
    void enlistSequences(Component& c);
    GameObject& copyTree(const GameObject& original, Transform* parent, std::vector<std::pair<const GameObject*, GameObject*>>& map);
};

}  // namespace platform
