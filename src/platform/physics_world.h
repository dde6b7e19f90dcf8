#pragma once
// The solver's side of Physics: one body per object that has a RigidBody or colliders,
// one fixture per collider that takes part in contacts. Internal to the physics files.
#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "platform/physics.h"
#include "platform/physics_shape.h"

namespace platform {

struct Physics::World : b2ContactListener {
    explicit World(Scene& s) : scene(&s), solver(b2Vec2(0, 0)) { solver.SetContactListener(this); }

    struct Fixture {
        Collider* collider;
        b2Fixture* fixture = nullptr;  // null: off, degenerate or on the ui layer
        // What the fixture was built from; a change rebuilds it.
        physics_detail::LocalShape shape;
        bool isTrigger = false;
        float bounciness = 0, friction = 0;
    };
    struct ObjectBody {
        GameObject* object;
        b2Body* body;
        RigidBody* rigidBody = nullptr;
        std::vector<Fixture> fixtures;
        float builtMass = -1;      // the mass last given to the solver
        Vec2 syncedPosition;       // where the transform was when last in step with the body
        float syncedAngle = 0;     // radians
        float angleBeforeStep = 0;
    };
    // A contact that began during a step, delivered after it.
    struct Began {
        Collider* a;
        Collider* b;
        bool trigger;
        Vec3 velocityA, velocityB;  // at the contact, table units/s
        Vec2 point;
    };

    Scene* scene;
    b2World solver;
    std::vector<std::unique_ptr<ObjectBody>> bodies;  // in the order objects joined
    std::vector<Collider*> colliders;                  // likewise, for queries
    std::vector<Began> began;
    SolverWork work;

    ObjectBody* find(const GameObject* object);
    ObjectBody& ensure(GameObject& object);
    void dropIfEmpty(ObjectBody& entry);

    void syncBody(ObjectBody& entry);
    bool syncFixture(ObjectBody& entry, Fixture& f);  // true when the fixture changed
    void refreshMass(ObjectBody& entry);
    void teleportIfMoved(ObjectBody& entry);
    void copyBack(ObjectBody& entry);
    void deliver();

    void BeginContact(b2Contact* contact) override;
};

// Conversions between table units and the solver's.
inline b2Vec2 toSolver(Vec2 v) { return {v.x * kMetersPerUnit, v.y * kMetersPerUnit}; }
inline b2Vec2 toSolver(Vec3 v) { return {v.x * kMetersPerUnit, v.y * kMetersPerUnit}; }
inline Vec2 fromSolver(b2Vec2 v) { return {v.x / kMetersPerUnit, v.y / kMetersPerUnit}; }

}  // namespace platform
