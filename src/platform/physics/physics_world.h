#pragma once
// The solver's side of Physics: one body per object that has a RigidBody or colliders,
// one fixture per collider that takes part in contacts. Internal to the physics files.
#include <box2d/box2d.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/physics/physics.h"
#include "platform/physics/physics_shape.h"
#include "platform/physics/solver_tape.h"

namespace platform {

struct Physics::World : b2ContactListener {
    explicit World(Scene& s) : scene(&s), solver(b2Vec2(0, 0)) { solver.SetContactListener(this); }

    // A collider's scene fields as the fixture was last synced with them; a step compares
    // them (no transform is read) and only a change, or a new scale, rebuilds the fixture.
    struct ColliderFields {
        Collider::Shape shape = Collider::Shape::Circle;
        float radius = 0;
        Vec3 size, offset;
        bool isTrigger = false;
        float bounciness = 0, friction = 0;
        std::string layer;
        bool on = false;  // active and enabled
    };
    struct Fixture {
        Collider* collider;
        b2Fixture* fixture = nullptr;  // null: off, degenerate or on the ui layer
        std::optional<ColliderFields> synced;
        // What the fixture was built from; a change rebuilds it.
        physics_detail::LocalShape shape;
    };
    // Likewise for the body's own fields.
    struct BodyFields {
        bool present = false;  // a RigidBody rides on the object
        float linearDrag = 0, angularDrag = 0;
        bool isKinematic = false, continuous = false, freezeRotation = false;
        friend bool operator==(const BodyFields&, const BodyFields&) = default;
    };
    struct ObjectBody {
        GameObject* object;
        b2Body* body;
        RigidBody* rigidBody = nullptr;
        std::vector<Fixture> fixtures;
        std::optional<BodyFields> synced;
        float builtMass = -1;  // the mass last given to the solver
    };
    // What a step reads of every body, kept side by side in the order objects joined, so
    // that bodies nothing was written to cost a step a few bytes each.
    struct Slot {
        std::unique_ptr<ObjectBody> entry;
        b2Body* body;
        float angleBeforeStep = 0;
        bool active = false;  // the object is active in the hierarchy and the body enabled
        bool moving = false;  // a RigidBody rides on it
        bool awakeBeforeStep = false;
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
    std::vector<Slot> slots;
    std::vector<std::uint8_t> marks;   // each slot's PhysicsMarks, written by its object
    // The slots of moving bodies, in slot order: a step reads those alone, and the marks.
    // Found again after slots come or go or a body starts or stops moving.
    std::vector<std::uint32_t> movers;
    bool moversKnown = false;
    std::vector<Collider*> colliders;  // in the order they joined, for queries
    std::vector<Began> began;
    SolverWork work;
    SolverTape* tape = nullptr;  // keeps every change to the solver while set

    // A change just made to a body, for the tape if there is one.
    void note(const b2Body& body, SolverTape::Change what, b2Vec2 v = {}, float a = 0, float b = 0) {
        if (tape) tape->changed(body, what, v, a, b);
    }

    Slot* find(const GameObject& object);
    Slot& ensure(GameObject& object);
    void dropIfEmpty(Slot& slot);

    // Brings the body and its fixtures in line with changed fields and scale.
    void syncBody(Slot& slot);
    bool syncFixture(ObjectBody& entry, Fixture& f, bool rescaled);  // true when the fixture changed
    void refreshMass(ObjectBody& entry);
    void teleport(ObjectBody& entry);
    void copyBack(const Slot& slot);
    void deliver();

    void BeginContact(b2Contact* contact) override;
};

// Conversions between table units and the solver's.
inline b2Vec2 toSolver(Vec2 v) { return {v.x * kMetersPerUnit, v.y * kMetersPerUnit}; }
inline b2Vec2 toSolver(Vec3 v) { return {v.x * kMetersPerUnit, v.y * kMetersPerUnit}; }
inline Vec2 fromSolver(b2Vec2 v) { return {v.x / kMetersPerUnit, v.y / kMetersPerUnit}; }

}  // namespace platform
