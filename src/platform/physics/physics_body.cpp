/*
 * Links two components to the bodies of a Box2D world. Each joins its scene's physics in awake()
 * and leaves it on destruction. In between, motion calls act on the linked solver body at once,
 * while edited fields only mark the object for physics to pick up. The component keeps velocities
 * of its own, which answer while there is no body. Motion written to the solver here is also noted
 * on the tape, if one is linked.
 */
#include <box2d/box2d.h>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/solver_tape.h"

namespace platform {

using namespace physics_detail;

namespace {
void note(SolverTape* tape, const b2Body& body, SolverTape::Change what, b2Vec2 v, float a = 0) {
    if (tape) tape->changed(body, what, v, a);
}
}  // namespace

// The link and both stored velocities are left out, so a copy never shares the original's solver
// body; it joins physics through its own awake().
RigidBody::RigidBody(const RigidBody& o)
    : Component(o),
      mass_(o.mass_),
      linearDrag_(o.linearDrag_),
      angularDrag_(o.angularDrag_),
      isKinematic_(o.isKinematic_),
      continuous_(o.continuous_),
      freezeRotation_(o.freezeRotation_) {}

RigidBody::~RigidBody() {
    if (link_.value.physics) link_.value.physics->remove(*this);
}

void RigidBody::describe(Fields& f) {
    f.field("mass", mass_);
    f.field("linearDrag", linearDrag_);
    f.field("angularDrag", angularDrag_);
    f.field("isKinematic", isKinematic_);
    f.field("continuous", continuous_);
    f.field("freezeRotation", freezeRotation_);
    changed();  // the fields may be written through what describe hands out
}

void RigidBody::changed() {
    if (link_.value.physics) gameObject().markForPhysics(kPhysicsSettings);
}

void RigidBody::awake() { Physics::of(scene()).add(*this); }

Vec3 RigidBody::velocity() const {
    if (!link_.value.body) return velocity_;
    Vec2 v = fromSolver(link_.value.body->GetLinearVelocity());
    return {v.x, v.y, 0};
}

void RigidBody::setVelocity(Vec3 v) {
    // Stored even when a body exists, without z. Once linked, reads come from the solver, so this
    // copy holds the last velocity set, not the current one.
    velocity_ = {v.x, v.y, 0};
    if (b2Body* b = link_.value.body) {
        b->SetLinearVelocity(toSolver(v));
        // The tape gets solver units, the same values the body was given, because a replay hands
        // them on unconverted.
        note(link_.value.tape, *b, SolverTape::Change::LinearVelocity, toSolver(v));
    }
}

float RigidBody::angularVelocity() const {
    if (!link_.value.body) return angularVelocity_;
    // Degrees per second outside, radians per second in the solver: 180 here is pi there.
    return link_.value.body->GetAngularVelocity() * kRadToDeg;
}

void RigidBody::setAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (b2Body* b = link_.value.body) {
        b->SetAngularVelocity(degreesPerSecond * kDegToRad);
        note(link_.value.tape, *b, SolverTape::Change::AngularVelocity, {}, degreesPerSecond * kDegToRad);
    }
}

void RigidBody::addForce(Vec3 force, ForceMode mode) {
    b2Body* b = link_.value.body;
    // A mass of zero or less counts as 1, which keeps the division below finite.
    float m = mass_ > 0 ? mass_ : 1;
    switch (mode) {
        case ForceMode::Force:
            if (b) {
                // The true wakes a sleeping body. Without a body the force is dropped, since there
                // is no step to spread it over.
                b->ApplyForceToCenter(toSolver(force), true);
                note(link_.value.tape, *b, SolverTape::Change::Force, toSolver(force));
            }
            break;
        case ForceMode::Impulse:
            // Box2D ignores impulses on bodies that are not dynamic, so those are neither applied
            // nor noted. Before a body exists the impulse goes into the stored velocity: 6 at mass
            // 3 adds 2.
            if (b && b->GetType() == b2_dynamicBody) {
                b->ApplyLinearImpulseToCenter(toSolver(force), true);
                note(link_.value.tape, *b, SolverTape::Change::Impulse, toSolver(force));
            } else if (!b) velocity_ += Vec3{force.x, force.y, 0} / m;
            break;
        case ForceMode::VelocityChange:
            // Mass plays no part, and setVelocity() covers both the linked and the unlinked case.
            setVelocity(velocity() + Vec3{force.x, force.y, 0});
            break;
    }
}

void RigidBody::addTorque(float torque) {
    if (b2Body* b = link_.value.body) {
        // Torque is force times length, so the unit conversion applies twice: at 0.1 meters per
        // unit, 50 would become 0.5.
        b->ApplyTorque(torque * kMetersPerUnit * kMetersPerUnit, true);
        note(link_.value.tape, *b, SolverTape::Change::Torque, {}, torque * kMetersPerUnit * kMetersPerUnit);
    }
}

bool RigidBody::isSleeping() const { return link_.value.body && !link_.value.body->IsAwake(); }

// The physics pointer is not copied: the copy is not registered until its own awake().
Collider::Collider(const Collider& o)
    : Component(o),
      shape_(o.shape_),
      radius_(o.radius_),
      size_(o.size_),
      offset_(o.offset_),
      isTrigger_(o.isTrigger_),
      bounciness_(o.bounciness_),
      friction_(o.friction_),
      layer_(o.layer_),
      shapeName_(o.shapeName_) {}

Collider::~Collider() {
    if (physics_.value) physics_.value->remove(*this);
}

void Collider::describe(Fields& f) {
    // The shape is described by name: the enum is written out as text, the field may replace it,
    // and the text is read back below. An unknown name warns and becomes a circle.
    shapeName_ = shape_ == Shape::Box ? "box" : "circle";
    f.field("shape", shapeName_);
    if (shapeName_ != "circle" && shapeName_ != "box")
        warn("physics: " + gameObject().name + ": no collider shape '" + shapeName_ + "', using a circle");
    shape_ = shapeName_ == "box" ? Shape::Box : Shape::Circle;
    f.field("radius", radius_);
    f.field("size", size_);
    f.field("offset", offset_);
    f.field("isTrigger", isTrigger_);
    f.field("bounciness", bounciness_);
    f.field("friction", friction_);
    f.field("layer", layer_);
    changed();  // the fields may be written through what describe hands out
}

void Collider::changed() {
    if (physics_.value) gameObject().markForPhysics(kPhysicsSettings);
}

void Collider::awake() { Physics::of(scene()).add(*this); }


}  // namespace platform
