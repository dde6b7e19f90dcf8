#pragma once
// Rigid-body physics of the table: discs and walls sliding in the plane x, y with no
// gravity; z stays on the transform and the engine never changes it.
//
// A RigidBody makes its object a moving body; Colliders give an object its shapes. An
// object with colliders and no RigidBody is a static wall; a trigger collider is a sensor
// that reports entries and stops nothing. Colliders on the "ui" layer are seen only by ray
// casts (buttons drawn over the table). Every scene field may be changed by code at any
// time; the next fixed step takes the change up.
//
// Each fixed step: writes of positions and rotations made since the last step teleport
// their bodies (velocities are kept), the world advances, positions and z-angles are copied
// back to the transforms, and then onCollisionEnter and onTriggerEnter reach the enabled
// components of both objects, once for each contact that began during the step. Contacts
// need a moving body on at least one side. A collider rides on the RigidBody of its own
// object only.
//
// World scale: the solver works in its own units, kMetersPerUnit of them per table unit.
// It moves a body at most 2 of its units per step, which at the 0.02 s step would cap speed
// at 100 table units/s if one table unit were one solver unit; with half a solver unit per
// table unit a disc may reach 200 table units/s, far above the fastest flick, while the
// table (about 32 units, 16 solver units) and the discs (radius about 0.5, 0.25 solver
// units) stay well inside the sizes the solver handles best. Everything outside physics.cpp
// is in table units.
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/not_copied.h"
#include "platform/core/ray.h"

class b2Body;

namespace platform {

class Collider;
class Physics;
class RigidBody;
class SolverTape;

inline constexpr float kMetersPerUnit = 0.5f;

namespace physics_detail {
// A setting's write; true when it changed what the solver must take up. Only a change marks
// the body: game code sets some settings every frame.
template <class T>
bool assign(T& field, T value) {
    if (field == value) return false;
    field = std::move(value);
    return true;
}
}  // namespace physics_detail

enum class ForceMode {
    Force,           // a push over the next fixed step (mass × table units/s²)
    Impulse,         // a sudden change of momentum (mass × table units/s)
    VelocityChange,  // a sudden change of velocity, whatever the mass
};

// What a contact tells each of the two objects: always about the other one.
struct Collision {
    GameObject* gameObject = nullptr;  // the other object
    Collider* collider = nullptr;      // the other object's collider
    Collider* ownCollider = nullptr;   // the collider of the receiving object
    Vec3 relativeVelocity;             // other's velocity minus own, as the contact began
    Vec3 point;                        // where the shapes met; z of the receiving object
};

struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Vec3 point;
    Vec3 normal;
    float distance = 0;
};

class RigidBody final : public Component {
public:
    RigidBody() = default;
    RigidBody(const RigidBody& other);
    ~RigidBody() override;

    void describe(Fields& f) override;
    void awake() override;

    // Settings; the next fixed step takes a change up.
    float mass() const { return mass_; }
    // Linear damping per second: a body at speed v slides about v / drag.
    float linearDrag() const { return linearDrag_; }
    void setLinearDrag(float drag) { set(linearDrag_, drag); }
    float angularDrag() const { return angularDrag_; }
    // Moved only by code; pushes dynamic bodies, is not pushed.
    bool isKinematic() const { return isKinematic_; }
    void setKinematic(bool on) { set(isKinematic_, on); }
    // Swept contacts against other moving bodies: fast discs never tunnel.
    bool continuous() const { return continuous_; }
    bool freezeRotation() const { return freezeRotation_; }

    // Table units per second; z is always 0 and ignored when set.
    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    // Degrees per second about z.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addImpulse(Vec3 impulse) { addForce(impulse, ForceMode::Impulse); }
    void addTorque(float torque);
    // True while the solver considers the body at rest.
    bool isSleeping() const;

private:
    friend class Physics;
    struct Link {
        Physics* physics = nullptr;
        b2Body* body = nullptr;
        SolverTape* tape = nullptr;  // the physics' record of changes, if it keeps one
    };
    float mass_ = 1;
    float linearDrag_ = 0;
    float angularDrag_ = 0.05f;
    bool isKinematic_ = false;
    bool continuous_ = true;
    bool freezeRotation_ = false;
    NotCopied<Link> link_;
    // Kept until the body exists, and as the value while the object is inactive.
    Vec3 velocity_;
    float angularVelocity_ = 0;

    template <class T>
    void set(T& field, T value) {
        if (physics_detail::assign(field, std::move(value))) changed();
    }
    void changed();
};

class Collider final : public Component {
public:
    enum class Shape { Circle, Box };

    Collider() = default;
    Collider(const Collider& other);
    ~Collider() override;

    void describe(Fields& f) override;  // shape as "circle" or "box"
    void awake() override;

    // Settings; the next fixed step takes a change up. Sizes are in the object's local
    // units, times its world scale: a circle's radius by the larger of the x and y scales.
    // The shape lies flat on the table, turned with the object about z only, whatever else
    // the object's rotation does (units stand turned about x to face the camera).
    Shape shape() const { return shape_; }
    float radius() const { return radius_; }
    void setRadius(float radius) { set(radius_, radius); }
    // Box width and height.
    Vec3 size() const { return size_; }
    // The shape's centre from the object's, x and y.
    Vec3 offset() const { return offset_; }
    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool on) { set(isTrigger_, on); }
    // Restitution.
    float bounciness() const { return bounciness_; }
    float friction() const { return friction_; }
    // "ui": ray casts only.
    const std::string& layer() const { return layer_; }
    void setLayer(std::string layer) { set(layer_, std::move(layer)); }

private:
    friend class Physics;
    Shape shape_ = Shape::Circle;
    float radius_ = 0.5f;
    Vec3 size_{1, 1, 0};
    Vec3 offset_;
    bool isTrigger_ = false;
    float bounciness_ = 0;
    float friction_ = 0.4f;
    std::string layer_ = "Default";
    NotCopied<Physics*> physics_;
    std::string shapeName_ = "circle";  // as the scene file writes it

    template <class T>
    void set(T& field, T value) {
        if (physics_detail::assign(field, std::move(value))) changed();
    }
    void changed();
};

// The physics of one scene, made on first use: scene.system<Physics>() or Physics::of(scene).
class Physics {
public:
    explicit Physics(Scene& scene);
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    static Physics& of(Scene& scene);

    // One fixed step of dt seconds, contacts delivered after it.
    void step(double dt);

    // What the solver has done in this scene so far, for the benchmarks: the seconds spent
    // inside its step and how many moving bodies were awake after each.
    struct SolverWork {
        double stepSeconds = 0;
        long steps = 0;
        long awakeBodySteps = 0;
    };
    const SolverWork& solverWork() const;
    // Keeps every change made to the solver from now on in `tape` (solver_tape.h), steps
    // included, for as long as this physics lasts (the tape must outlast it). Given before
    // the first body or collider wakes (in the scene's sceneStarting), so that the record
    // holds the whole world.
    void record(SolverTape& tape);

    // The nearest enabled collider the ray meets within maxDistance, triggers and the ui
    // layer included. A collider is its 2D shape lying in the plane z of its object; a ray
    // that runs inside that plane meets the shape's outline.
    std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity()) const;
    // Enabled colliders, not on the ui layer, whose shapes overlap the circle in x, y.
    std::vector<Collider*> overlapCircle(Vec3 centre, float radius) const;

    // Bodies and colliders call these as they wake and go.
    void add(RigidBody& body);
    void remove(RigidBody& body);
    void add(Collider& collider);
    void remove(Collider& collider);

private:
    struct World;
    std::unique_ptr<World> world_;
};

// The frame's physics stage: one fixed step on the scene, if it has any physics.
void stepPhysics(Scene& scene, double dt);

}  // namespace platform
