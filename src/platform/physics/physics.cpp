/*
 * Mirrors a scene's objects into a Box2D world and advances it by fixed steps. An object with a
 * body or colliders has one slot, and at the same index a byte of marks through which it reports
 * what was changed. A step reads the marks, writes the changed settings and poses to the solver,
 * advances it, copies the poses of moving bodies back and finally calls the hooks for the contacts
 * queued meanwhile. Changes to the solver are also told to the tape when one is set, so a new
 * write to the solver needs its own record beside it.
 */
#include "platform/physics/physics.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/core/check.h"
#include "platform/core/hook_dispatch.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/physics/physics_world.h"

namespace platform {

using namespace physics_detail;

namespace {

// Slow disc contacts must still bounce: below this closing speed (table units/s) the
// solver would treat a contact as perfectly inelastic.
constexpr float kRestitutionThreshold = 0.05f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
}  // namespace

Physics::Physics(Scene& scene) : world_(std::make_unique<World>(scene)) {}
Physics::~Physics() = default;

Physics& Physics::of(Scene& scene) { return scene.system<Physics>(); }

const Physics::SolverWork& Physics::solverWork() const { return world_->work; }

void Physics::record(SolverTape& tape) {
    // A RigidBody's link takes a copy of the tape pointer when it is added, so a body that came
    // earlier would go on without the tape.
    TABLEFOOTBALL_CHECK(world_->slots.empty() && world_->solver.GetBodyCount() == 0);
    world_->tape = &tape;
}

void stepPhysics(Scene& scene, double dt) {
    // A scene that has made no physics system is left without one: the stage finds nothing and
    // does nothing.
    if (Physics* p = scene.findSystem<Physics>()) p->step(dt);
}

// ---- membership

Physics::World::Slot* Physics::World::find(const GameObject& object) {
    // A plain scan. The pointer goes into the vector itself, so it holds only until a slot is
    // added or erased.
    for (Slot& s : slots)
        if (s.entry->object == &object) return &s;
    return nullptr;
}

// Returns the object's slot, making it on first need with a static body at the object's present
// pose; syncBody() changes the type once a RigidBody is there. The reference holds until slots
// next grows or shrinks.
Physics::World::Slot& Physics::World::ensure(GameObject& object) {
    if (Slot* s = find(object)) return *s;
    const Transform& t = object.transform();
    Vec3 p = t.position();
    float angle = planarAngle(t.rotation());
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = toSolver(p);
    def.angle = angle;
    def.enabled = object.activeInHierarchy();
    // Held by pointer, so that references to the entry outlive a growth of slots, which moves the
    // Slot around it.
    auto entry = std::make_unique<ObjectBody>();
    entry->object = &object;
    entry->body = solver.CreateBody(&def);
    if (tape) tape->bodyMade(*entry->body, def);
    Slot slot{std::move(entry), nullptr};
    // Read through the slot, because the local entry is empty after the move.
    slot.body = slot.entry->body;
    slot.active = def.enabled;
    slots.push_back(std::move(slot));
    // Marks and slots must stay the same length and order. The new byte is 0, since the body was
    // just made from the current pose.
    marks.push_back(0);
    moversKnown = false;
    // The row of marks may have moved: every object learns its slot again.
    for (std::size_t i = 0; i < slots.size(); ++i)
        slots[i].entry->object->linkPhysicsMarks(&marks, static_cast<std::uint32_t>(i));
    return slots.back();
}

// Destroys the body once neither a RigidBody nor a collider uses it. The slot must be an element
// of slots, as its index comes from its address; after an erase the caller's reference no longer
// names it.
void Physics::World::dropIfEmpty(Slot& slot) {
    TABLEFOOTBALL_CHECK(&slot >= slots.data() && &slot < slots.data() + slots.size());
    ObjectBody& entry = *slot.entry;
    // A collider that is disabled or on the ui layer still has its record in fixtures, without a
    // solver fixture, and that record keeps the body alive.
    if (entry.rigidBody || !entry.fixtures.empty()) return;
    if (tape) tape->bodyGone(*entry.body);
    solver.DestroyBody(entry.body);
    // The entry dies with its slot at the erase below, so whatever reads it has to come before.
    entry.object->linkPhysicsMarks(nullptr, 0);
    const auto at = static_cast<std::size_t>(&slot - slots.data());
    slots.erase(slots.begin() + static_cast<std::ptrdiff_t>(at));
    marks.erase(marks.begin() + static_cast<std::ptrdiff_t>(at));
    moversKnown = false;
    // Later slots have moved down by one and their objects must mark the new index: with slot 1 of
    // 4 gone, the old 2 and 3 are linked again as 1 and 2, while 0 keeps its place.
    for (std::size_t i = at; i < slots.size(); ++i)
        slots[i].entry->object->linkPhysicsMarks(&marks, static_cast<std::uint32_t>(i));
}

void Physics::add(RigidBody& rb) {
    World::Slot& slot = world_->ensure(rb.gameObject());
    World::ObjectBody& entry = *slot.entry;
    entry.rigidBody = &rb;
    // With nothing recorded as synced, syncBody() finds a difference whatever the values are and
    // writes all the body's settings.
    entry.synced.reset();
    rb.link_.value = {this, entry.body, world_->tape};
    // Must precede the velocities: the body may still be static, and Box2D ignores a velocity set
    // on a static body.
    world_->syncBody(slot);
    entry.body->SetLinearVelocity(toSolver(rb.velocity_));
    world_->note(*entry.body, SolverTape::Change::LinearVelocity, toSolver(rb.velocity_));
    entry.body->SetAngularVelocity(rb.angularVelocity_ * kDegToRad);
    world_->note(*entry.body, SolverTape::Change::AngularVelocity, {}, rb.angularVelocity_ * kDegToRad);
}

void Physics::remove(RigidBody& rb) {
    World::Slot* slot = world_->find(rb.gameObject());
    rb.link_.value = {};
    // The object's slot may belong to another RigidBody by now, which must keep its body.
    if (!slot || slot->entry->rigidBody != &rb) return;
    World::ObjectBody& entry = *slot->entry;
    entry.rigidBody = nullptr;
    entry.synced.reset();
    // If colliders remain, the object stays in the world as a wall.
    entry.body->SetType(b2_staticBody);
    world_->note(*entry.body, SolverTape::Change::Type, {}, b2_staticBody);
    slot->moving = false;
    // dropIfEmpty() resets this only when it erases the slot; a body that stays as a wall has to
    // leave the list of movers too.
    world_->moversKnown = false;
    world_->dropIfEmpty(*slot);
}

void Physics::add(Collider& c) {
    World::Slot& slot = world_->ensure(c.gameObject());
    World::ObjectBody& entry = *slot.entry;
    c.physics_.value = this;
    entry.fixtures.push_back(World::Fixture{&c, nullptr, std::nullopt, {}});
    world_->colliders.push_back(&c);
    // Makes the solver fixture now rather than at the next step, if the collider is enabled and
    // its shape is usable.
    world_->syncFixture(entry, entry.fixtures.back(), true);
    world_->refreshMass(entry);
}

void Physics::remove(Collider& c) {
    c.physics_.value = nullptr;
    auto& all = world_->colliders;
    all.erase(std::remove(all.begin(), all.end(), &c), all.end());
    World::Slot* slot = world_->find(c.gameObject());
    if (!slot) return;
    World::ObjectBody& entry = *slot->entry;
    auto it = std::find_if(entry.fixtures.begin(), entry.fixtures.end(), [&](auto& f) { return f.collider == &c; });
    if (it == entry.fixtures.end()) return;
    if (it->fixture) {
        // The tape is told first, while the fixture it is given still exists.
        if (world_->tape) world_->tape->fixtureGone(*entry.body, *it->fixture);
        entry.body->DestroyFixture(it->fixture);
    }
    entry.fixtures.erase(it);
    // Box2D recomputes the mass from the remaining shapes when a fixture goes, so the component's
    // mass has to be put back.
    world_->refreshMass(entry);
    world_->dropIfEmpty(*slot);
}

// ---- keeping the solver in step with the scene

void Physics::World::syncBody(Slot& slot) {
    // Compares the component's settings with those last written and touches the solver only where
    // they differ. The fixtures follow, and the mass comes last because it depends on both.
    ObjectBody& entry = *slot.entry;
    b2Body& body = *entry.body;
    RigidBody* rb = entry.rigidBody;
    const BodyFields fields = rb ? BodyFields{true, rb->linearDrag(), rb->angularDrag(), rb->isKinematic(),
                                              rb->continuous(), rb->freezeRotation()}
                                 : BodyFields{};
    if (entry.synced != fields) {
        b2BodyType type = !rb ? b2_staticBody : (rb->isKinematic() ? b2_kinematicBody : b2_dynamicBody);
        if (body.GetType() != type) {
            body.SetType(type);
            note(body, SolverTape::Change::Type, {}, type);
            // A change of type makes Box2D recompute the mass. The -1 differs from any ordinary
            // mass, so the test at the end calls refreshMass().
            entry.builtMass = -1;
        }
        if (rb) {
            // A negative drag would speed the body up, so it counts as 0; the tape gets the value
            // the body really holds.
            body.SetLinearDamping(std::max(rb->linearDrag(), 0.0f));
            note(body, SolverTape::Change::LinearDamping, {}, body.GetLinearDamping());
            body.SetAngularDamping(std::max(rb->angularDrag(), 0.0f));
            note(body, SolverTape::Change::AngularDamping, {}, body.GetAngularDamping());
            body.SetBullet(rb->continuous());
            note(body, SolverTape::Change::Bullet, {}, rb->continuous());
            if (body.IsFixedRotation() != rb->freezeRotation()) {
                body.SetFixedRotation(rb->freezeRotation());  // which resets the mass
                note(body, SolverTape::Change::FixedRotation, {}, rb->freezeRotation());
                entry.builtMass = -1;
            }
        }
        entry.synced = fields;
    }
    if (slot.moving != (rb != nullptr)) {
        slot.moving = rb != nullptr;
        moversKnown = false;
    }
    std::uint8_t& mark = marks[static_cast<std::size_t>(&slot - slots.data())];
    // Read before the bit is cleared. The moved bit is left standing, because step() still has to
    // teleport the body for it.
    const bool rescaled = mark & kPhysicsRescaled;
    mark &= static_cast<std::uint8_t>(~(kPhysicsRescaled | kPhysicsSettings));
    bool changed = false;
    // The call stands to the left of the ||, so that the remaining fixtures are synced even after
    // one has changed.
    for (Fixture& f : entry.fixtures) changed = syncFixture(entry, f, rescaled) || changed;
    if (changed || (rb && rb->mass() != entry.builtMass)) refreshMass(entry);
}

namespace {
// Layer names are a few letters: compared here rather than through a library call.
bool sameText(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}
}  // namespace

// Brings one collider's solver fixture up to date and returns true when it was made, replaced or
// removed, which tells the caller to refresh the mass. A first test compares the raw settings; a
// second compares the computed shape, so that a change without effect on the solver rebuilds
// nothing.
bool Physics::World::syncFixture(ObjectBody& entry, Fixture& f, bool rescaled) {
    const Collider& c = *f.collider;
    const bool on = c.enabled() && entry.object->activeInHierarchy();  // the collider rides on the body's object
    // Scale is not among the recorded fields. A circle of radius 0.5 whose object grows from scale
    // 1 to 2 matches them all and still needs a new shape, hence the rescaled flag.
    if (!rescaled && f.synced && f.synced->on == on && f.synced->shape == c.shape() && f.synced->radius == c.radius() &&
        f.synced->size == c.size() && f.synced->offset == c.offset() && f.synced->isTrigger == c.isTrigger() &&
        f.synced->bounciness == c.bounciness() && f.synced->friction == c.friction() &&
        sameText(f.synced->layer, c.layer()))
        return false;
    ColliderFields fields{c.shape(),      c.radius(),   c.size(),  c.offset(), c.isTrigger(),
                          c.bounciness(), c.friction(), c.layer(), on};
    LocalShape shape = localShape(c);
    bool wanted = fields.on && c.layer() != "ui" && !shape.degenerate();
    // Has to be worked out before synced is overwritten below, as it compares with the old values.
    // A layer renamed from "Default" to another that is not "ui" gets this far, but leaves the
    // fixture alone.
    bool same = f.fixture && f.synced && shape.shape == f.shape.shape && shape.offset == f.shape.offset &&
                shape.radius == f.shape.radius && shape.half == f.shape.half && c.isTrigger() == f.synced->isTrigger &&
                c.bounciness() == f.synced->bounciness && c.friction() == f.synced->friction;
    f.synced = std::move(fields);
    if (wanted && same) return false;
    if (!wanted && !f.fixture) return false;
    // A difference replaces the whole fixture. Its contacts go with it, so a pair still touching
    // can be reported as beginning again.
    if (f.fixture) {
        if (tape) tape->fixtureGone(*entry.body, *f.fixture);
        entry.body->DestroyFixture(f.fixture);
        f.fixture = nullptr;
    }
    if (wanted) {
        // Both shapes are declared out here because def only points to one of them until
        // CreateFixture() has cloned it.
        b2CircleShape circle;
        b2PolygonShape box;
        b2FixtureDef def;
        if (shape.shape == Collider::Shape::Circle) {
            circle.m_p = toSolver(shape.offset);
            circle.m_radius = shape.radius * kMetersPerUnit;
            def.shape = &circle;
        } else {
            // Half sizes, as SetAsBox() expects. The angle is 0 because the body itself carries
            // the turn about z.
            box.SetAsBox(shape.half.x * kMetersPerUnit, shape.half.y * kMetersPerUnit, toSolver(shape.offset), 0);
            def.shape = &box;
        }
        def.isSensor = c.isTrigger();
        // A trigger adds nothing to the mass. For the others any equal density would do, since
        // refreshMass() scales the result to the component's mass.
        def.density = c.isTrigger() ? 0 : 1;
        def.friction = std::max(c.friction(), 0.0f);
        def.restitution = std::max(c.bounciness(), 0.0f);
        // A speed, so it is converted like a length: 0.05 table units/s becomes 0.025 in solver
        // units.
        def.restitutionThreshold = kRestitutionThreshold * kMetersPerUnit;
        // BeginContact() gets from a fixture back to its collider through this pointer.
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(f.collider);
        f.fixture = entry.body->CreateFixture(&def);
        if (tape) tape->fixtureMade(*entry.body, *f.fixture, def);
    }
    f.shape = shape;
    return true;
}

void Physics::World::refreshMass(ObjectBody& entry) {
    b2Body& body = *entry.body;
    if (!entry.rigidBody || body.GetType() != b2_dynamicBody) return;
    // Box2D replaces a mass of 0 or less by 1, so a tiny positive one is given instead.
    float mass = std::max(entry.rigidBody->mass(), 1e-4f);
    body.ResetMassData();
    note(body, SolverTape::Change::ResetMass);
    b2MassData data;
    body.GetMassData(&data);
    // A disc of radius 0.5 is 0.25 in solver units, with an area and so a mass of about 0.196. For
    // a component mass of 2 the inertia is multiplied by about 10.2.
    if (data.mass > 0) {
        // Shapes give the spread of mass (the inertia); the component gives the amount.
        data.I *= mass / data.mass;
    } else {
        // Without a solid shape there is no spread of mass; an inertia of 0 means that torque does
        // not turn the body.
        data.center.SetZero();
        data.I = 0;
    }
    data.mass = mass;
    body.SetMassData(&data);
    note(body, SolverTape::Change::Mass, data.center, data.mass, data.I);
    // The component's own value, not the raised one: for a mass of 0, storing 1e-4 would make
    // syncBody() see a change each time.
    entry.builtMass = entry.rigidBody->mass();
}

void Physics::World::teleport(ObjectBody& entry) {
    const Transform& t = entry.object->transform();
    Vec3 p = t.position();
    float angle = planarAngle(t.rotation());
    Vec2 here{p.x, p.y};
    b2Body& body = *entry.body;
    Vec2 bodyAt = fromSolver(body.GetPosition());
    // The solver's angle keeps counting past a full turn. A body at 370 degrees whose object reads
    // 10 needs no turn, and adding the wrapped difference keeps the count.
    float turn = wrapAngle(angle - body.GetAngle());
    // A write that leaves the pose as it was ends here, without waking a sleeping body.
    if ((here - bodyAt).length() > 1e-6f || std::abs(turn) > 1e-6f) {
        body.SetTransform(toSolver(here), body.GetAngle() + turn);
        note(body, SolverTape::Change::Transform, toSolver(here), body.GetAngle());
        if (body.GetType() != b2_staticBody) {
            // SetTransform() does not wake a body, and one asleep would hang at its new place
            // without reacting.
            body.SetAwake(true);
            note(body, SolverTape::Change::Awake, {}, 1);
        }
    }
}

void Physics::World::copyBack(const Slot& slot) {
    b2Body& body = *slot.body;
    if (body.GetType() == b2_staticBody) return;
    Transform& t = slot.entry->object->transform();
    Vec2 p = fromSolver(body.GetPosition());
    float angle = body.GetAngle();
    Quat current = t.rotation();
    // An object turned about z alone takes the solver's angle outright. A tilted one gets just
    // this step's turn, about the world's z and in front of its rotation, so the tilt survives:
    // from 30 to 35 degrees it is turned by 5. Normalizing keeps rounding errors from piling up
    // over many steps.
    Quat rotation = current.purelyAboutZ()
                        ? Quat::angleAxis(angle * kRadToDeg, {0, 0, 1})
                        : (Quat::angleAxis((angle - slot.angleBeforeStep) * kRadToDeg, {0, 0, 1}) * current).normalized();
    t.setFromPhysics({p.x, p.y, t.position().z}, rotation);
}

// ---- stepping and contacts

void Physics::World::BeginContact(b2Contact* contact) {
    // Box2D calls this from inside its step, while the world is locked against changes, so the
    // contact is only noted down here for deliver().
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Began e;
    e.a = reinterpret_cast<Collider*>(fa->GetUserData().pointer);
    e.b = reinterpret_cast<Collider*>(fb->GetUserData().pointer);
    e.trigger = fa->IsSensor() || fb->IsSensor();
    b2WorldManifold m;
    contact->GetWorldManifold(&m);
    int n = contact->GetManifold()->pointCount;
    // Two points give their middle: x of 1 and 3 gives 2. A sensor's contact has no points, so the
    // position of the first body stands in.
    b2Vec2 at = n == 2 ? 0.5f * (m.points[0] + m.points[1]) : n == 1 ? m.points[0] : fa->GetBody()->GetPosition();
    e.point = fromSolver(at);
    // Taken now, because solving the contact changes these velocities.
    Vec2 va = fromSolver(fa->GetBody()->GetLinearVelocityFromWorldPoint(at));
    Vec2 vb = fromSolver(fb->GetBody()->GetLinearVelocityFromWorldPoint(at));
    e.velocityA = {va.x, va.y, 0};
    e.velocityB = {vb.x, vb.y, 0};
    began.push_back(e);
}

void Physics::World::deliver() {
    // Hooks run outside the solver, which is then free to be changed by them.
    std::vector<Began> events;
    // The swap empties the queue before the first hook runs, so the loop walks a list that nothing
    // can add to.
    events.swap(began);
    for (const Began& e : events) {
        GameObject& a = e.a->gameObject();
        GameObject& b = e.b->gameObject();
        if (e.trigger) {
            callHook(a, "onTriggerEnter", [&](Component& c) { c.onTriggerEnter(*e.b); });
            callHook(b, "onTriggerEnter", [&](Component& c) { c.onTriggerEnter(*e.a); });
            continue;
        }
        // With A moving at 3 along x and B at -1, A is told -4 and B is told 4. Both records are
        // complete before the first hook runs, so what A's hook changes does not alter what B
        // receives.
        Collision toA{&b, e.b, e.a, e.velocityB - e.velocityA, {e.point.x, e.point.y, a.transform().position().z}};
        Collision toB{&a, e.a, e.b, e.velocityA - e.velocityB, {e.point.x, e.point.y, b.transform().position().z}};
        callHook(a, "onCollisionEnter", [&](Component& c) { c.onCollisionEnter(toA); });
        callHook(b, "onCollisionEnter", [&](Component& c) { c.onCollisionEnter(toB); });
    }
}

void Physics::step(double dt) {
    World& w = *world_;
    for (std::size_t i = 0; i < w.slots.size(); ++i) {
        if (const std::uint8_t mark = w.marks[i]) {
            World::Slot& slot = w.slots[i];
            if (mark & kPhysicsSettings) {
                slot.active = slot.entry->object->activeInHierarchy();
                if (slot.body->IsEnabled() != slot.active) {
                    slot.body->SetEnabled(slot.active);
                    w.note(*slot.body, SolverTape::Change::Enabled, {}, slot.active);
                }
            }
            // An inactive body keeps its moves and rescales for when it is active again; it is
            // marked again as that happens.
            if (!slot.active) {
                // Only the settings bit goes; a move or rescale made while inactive waits here for
                // the step that finds the object active.
                w.marks[i] = mark & static_cast<std::uint8_t>(~kPhysicsSettings);
                continue;
            }
            // Tests the local copy of the marks, as syncBody() clears bits in the row itself. The
            // type is settled before the teleport, which wakes only bodies that are not static.
            if (mark & (kPhysicsSettings | kPhysicsRescaled)) w.syncBody(slot);
            if (mark & kPhysicsMoved) w.teleport(*slot.entry);
            w.marks[i] = 0;
        }
    }
    // The list holds slot indices, so it is rebuilt after a slot was added or erased or began or
    // ceased to move.
    if (!w.moversKnown) {
        w.movers.clear();
        for (std::size_t i = 0; i < w.slots.size(); ++i)
            if (w.slots[i].moving) w.movers.push_back(static_cast<std::uint32_t>(i));
        w.moversKnown = true;
    }
    for (std::uint32_t i : w.movers) {
        World::Slot& slot = w.slots[i];
        if (!slot.active) continue;
        // copyBack() needs the old angle for the turn of tilted objects, and the step overwrites
        // it.
        slot.angleBeforeStep = slot.body->GetAngle();
        slot.awakeBeforeStep = slot.body->IsAwake();
    }
    const auto stepStart = std::chrono::steady_clock::now();
    w.solver.Step(static_cast<float>(dt), kVelocityIterations, kPositionIterations);
    w.work.stepSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - stepStart).count();
    ++w.work.steps;
    if (w.tape) w.tape->stepped(static_cast<float>(dt), kVelocityIterations, kPositionIterations);
    for (std::uint32_t i : w.movers) {
        const World::Slot& slot = w.slots[i];
        if (!slot.active) continue;
        // A body that slept through the step has not moved; one that fell asleep in it has.
        const bool awake = slot.body->IsAwake();
        if (awake) ++w.work.awakeBodySteps;
        if (awake || slot.awakeBeforeStep) w.copyBack(slot);
    }
    // Last, so that hooks see the new positions, and because they may add or remove bodies, which
    // would upset the loops over slots above.
    w.deliver();
}

}  // namespace platform

// Box2D times every phase of every step, and every island in it, with its own clock, for a
// profile that nothing in the game reads: at some thirty clock reads a step, that was a third
// of a match's time. The library (a shared one) calls its timer through the symbol table, so
// these definitions take the place of its own and read no clock; Physics::step times the
// step itself, once. Should a build link a Box2D whose timer is hidden, the step is only
// slower; the simulation does not depend on the timer either way. They stand here, beside
// the step, because a static library gives the program only the files it uses.
b2Timer::b2Timer() = default;
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0; }
