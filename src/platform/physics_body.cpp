/*
 * Holds the physical settings of a game object and passes motion between it and the Box2D solver.
 * Both components join their scene's Physics in awake and take themselves out in their
 * destructors. While a rigid body has no solver body, its own stored velocities answer; once it
 * has one, reads come from the solver. Lengths are scaled and degrees turned to radians on the way
 * in, and back on the way out.
 */
#include <box2d/box2d.h>

#include "platform/log.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/physics_world.h"
#include "platform/scene.h"

namespace platform {

using namespace physics_detail;

// Takes the settings only. The link to the solver and the stored velocities are not taken from the
// source, so a copy does not lay claim to the source's body.
RigidBody::RigidBody(const RigidBody& o)
    : Component(o),
      mass(o.mass),
      linearDrag(o.linearDrag),
      angularDrag(o.angularDrag),
      isKinematic(o.isKinematic),
      continuous(o.continuous),
      freezeRotation(o.freezeRotation) {}

RigidBody::~RigidBody() {
    if (link_.value.physics) link_.value.physics->remove(*this);
}

void RigidBody::describe(Fields& f) {
    f.field("mass", mass);
    f.field("linearDrag", linearDrag);
    f.field("angularDrag", angularDrag);
    f.field("isKinematic", isKinematic);
    f.field("continuous", continuous);
    f.field("freezeRotation", freezeRotation);
}

void RigidBody::awake() { Physics::of(scene()).add(*this); }

Vec3 RigidBody::velocity() const {
    if (!link_.value.body) return velocity_;
    Vec2 v = fromSolver(link_.value.body->GetLinearVelocity());
    return {v.x, v.y, 0};
}

void RigidBody::setVelocity(Vec3 v) {
    velocity_ = {v.x, v.y, 0};
    if (b2Body* b = link_.value.body) b->SetLinearVelocity(toSolver(v));
}

float RigidBody::angularVelocity() const {
    if (!link_.value.body) return angularVelocity_;
    return link_.value.body->GetAngularVelocity() * kRadToDeg;
}

void RigidBody::setAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (b2Body* b = link_.value.body) b->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void RigidBody::addForce(Vec3 force, ForceMode mode) {
    b2Body* b = link_.value.body;
    // A mass of zero or less counts as 1, which keeps the division below defined: an impulse of 6
    // on mass 2 adds 3 units/s.
    float m = mass > 0 ? mass : 1;
    switch (mode) {
        case ForceMode::Force:
            if (b) b->ApplyForceToCenter(toSolver(force), true);
            break;
        case ForceMode::Impulse:
            // Without a body, an impulse goes into the stored velocity, whereas a plain force is
            // dropped.
            if (b && b->GetType() == b2_dynamicBody) b->ApplyLinearImpulseToCenter(toSolver(force), true);
            else if (!b) velocity_ += Vec3{force.x, force.y, 0} / m;
            break;
        case ForceMode::VelocityChange:
            setVelocity(velocity() + Vec3{force.x, force.y, 0});
            break;
    }
}

void RigidBody::addTorque(float torque) {
    // Torque is force times length and both are in table units, so the scale applies twice.
    if (b2Body* b = link_.value.body) b->ApplyTorque(torque * kMetersPerUnit * kMetersPerUnit, true);
}

bool RigidBody::isSleeping() const { return link_.value.body && !link_.value.body->IsAwake(); }

Collider::Collider(const Collider& o)
    : Component(o),
      shape(o.shape),
      radius(o.radius),
      size(o.size),
      offset(o.offset),
      isTrigger(o.isTrigger),
      bounciness(o.bounciness),
      friction(o.friction),
      layer(o.layer),
      shapeName_(o.shapeName_) {}

Collider::~Collider() {
    if (physics_.value) physics_.value->remove(*this);
}

void Collider::describe(Fields& f) {
    // The name is set from the current shape first, so data without a "shape" entry keeps that
    // shape when the name is turned back below.
    shapeName_ = shape == Shape::Box ? "box" : "circle";
    f.field("shape", shapeName_);
    if (shapeName_ != "circle" && shapeName_ != "box")
        log("physics: " + gameObject().name + ": no collider shape '" + shapeName_ + "', using a circle");
    shape = shapeName_ == "box" ? Shape::Box : Shape::Circle;
    f.field("radius", radius);
    f.field("size", size);
    f.field("offset", offset);
    f.field("isTrigger", isTrigger);
    f.field("bounciness", bounciness);
    f.field("friction", friction);
    f.field("layer", layer);
}

void Collider::awake() { Physics::of(scene()).add(*this); }

RigidBody* Collider::attachedRigidbody() const { return gameObject().getComponent<RigidBody>(); }

}  // namespace platform
