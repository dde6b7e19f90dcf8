/*
 * Writes the changes made to a Box2D world down as a list of commands, plays them into a second
 * world and compares the two bit for bit. Pointers differ between the worlds, so bodies and
 * fixtures go by number, in the order they were made; their definitions are kept in lists indexed
 * by it. Recording must start with the first body and follow the order of the real changes, or
 * numbers and results drift apart. A replay takes the commands up to and including one step per
 * call.
 */
#include "platform/physics/solver_tape.h"

#include <bit>

#include "platform/core/check.h"

namespace platform {

SolverTape::SolverTape() = default;
SolverTape::~SolverTape() = default;

std::uint32_t SolverTape::bodyNumber(const b2Body& body) const {
    auto it = liveBodies_.find(&body);
    // Fails for a body whose making was not recorded or that has already been reported gone.
    TABLEFOOTBALL_CHECK(it != liveBodies_.end());
    return it->second;
}

void SolverTape::bodyMade(const b2Body& made, const b2BodyDef& def) {
    // The number is the index the definition is about to take, so the first body is 0.
    const auto number = static_cast<std::uint32_t>(bodyDefs_.size());
    bodyDefs_.push_back(def);
    // The user data is cleared so that the record keeps no pointer into the recorded side.
    bodyDefs_.back().userData = {};
    liveBodies_[&made] = number;
    recordedBodies_.push_back(&made);
    commands_.push_back({Op::MakeBody, Change::Type, number});
}

// The body must still exist during this call, because its fixture list is walked. No DropFixture
// commands are written for those fixtures: destroying the body in the replay destroys them there
// too.
void SolverTape::bodyGone(const b2Body& body) {
    const std::uint32_t number = bodyNumber(body);
    commands_.push_back({Op::DropBody, Change::Type, number});
    // The entry is emptied, not erased, so that later bodies keep their numbers.
    recordedBodies_[number] = nullptr;
    // its fixtures go with it
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) liveFixtures_.erase(f);
    liveBodies_.erase(&body);
}

void SolverTape::fixtureMade(const b2Body& body, const b2Fixture& made, const b2FixtureDef& def) {
    const auto number = static_cast<std::uint32_t>(fixtureDefs_.size());
    FixtureMade& kept = fixtureDefs_.emplace_back();
    // The definition only points at its shape, which may not outlive the call, so the shape itself
    // is copied beside it. Anything but a circle is taken for a polygon; other shape types must
    // not be recorded.
    kept.def = def;
    kept.def.userData = {};
    kept.isCircle = def.shape->GetType() == b2Shape::e_circle;
    if (kept.isCircle) kept.circle = *static_cast<const b2CircleShape*>(def.shape);
    else kept.polygon = *static_cast<const b2PolygonShape*>(def.shape);
    liveFixtures_[&made] = number;
    commands_.push_back({Op::MakeFixture, Change::Type, bodyNumber(body), number});
}

void SolverTape::fixtureGone(const b2Body& body, const b2Fixture& fixture) {
    auto it = liveFixtures_.find(&fixture);
    TABLEFOOTBALL_CHECK(it != liveFixtures_.end());
    commands_.push_back({Op::DropFixture, Change::Type, bodyNumber(body), it->second});
    liveFixtures_.erase(it);
}

void SolverTape::changed(const b2Body& body, Change what, b2Vec2 v, float a, float b) {
    // Values are kept just as the solver got them, in its own units; what decides which of v, a
    // and b count.
    commands_.push_back({Op::Change, what, bodyNumber(body), 0, v, a, b});
}

void SolverTape::stepped(float dt, int velocityIterations, int positionIterations) {
    // A step has no body; its dt travels in a.
    Command c{Op::Step};
    c.a = dt;
    c.velocityIterations = velocityIterations;
    c.positionIterations = positionIterations;
    commands_.push_back(c);
    ++steps_;
}

// Only a reference to the tape is kept, so the tape must outlive the replay.
SolverTape::Replay::Replay(const SolverTape& tape) : tape_(tape) {}
SolverTape::Replay::~Replay() = default;

// Given make, change, step, change, the first call applies two commands, steps and returns true;
// the second applies the last change and returns false. Changes after the final step thus still
// reach the replayed world.
bool SolverTape::Replay::step() {
    while (next_ < tape_.commands_.size()) {
        const Command& c = tape_.commands_[next_++];
        if (c.op != Op::Step) {
            apply(c);
            continue;
        }
        // The recorded dt and iteration counts are used because the solver's results depend on
        // them.
        world_.Step(c.a, c.velocityIterations, c.positionIterations);
        for (const b2Body* b = world_.GetBodyList(); b; b = b->GetNext())
            if (b->GetType() != b2_staticBody && b->IsEnabled() && b->IsAwake()) ++awakeBodySteps_;
        return true;
    }
    return false;
}

void SolverTape::Replay::apply(const Command& c) {
    switch (c.op) {
        // Bodies are made in recorded order, so push_back puts each at the number the tape gave
        // it. The world owns them; this list only finds them.
        case Op::MakeBody: bodies_.push_back(world_.CreateBody(&tape_.bodyDefs_[c.body])); return;
        case Op::DropBody:
            world_.DestroyBody(bodies_[c.body]);
            bodies_[c.body] = nullptr;
            return;
        case Op::MakeFixture: {
            const FixtureMade& made = tape_.fixtureDefs_[c.fixture];
            // A copy, because the recorded definition is const and its shape pointer must be aimed
            // at the kept shape. CreateFixture() clones the shape, so the local definition may go
            // afterwards.
            b2FixtureDef def = made.def;
            def.shape = made.isCircle ? static_cast<const b2Shape*>(&made.circle) : &made.polygon;
            fixtures_.push_back(bodies_[c.body]->CreateFixture(&def));
            return;
        }
        case Op::DropFixture:
            bodies_[c.body]->DestroyFixture(fixtures_[c.fixture]);
            fixtures_[c.fixture] = nullptr;
            return;
        case Op::Step: return;
        case Op::Change: break;
    }
    b2Body& body = *bodies_[c.body];
    // Flags travel as 0 or 1 in a; only the cases that take a flag read this.
    const bool on = c.a != 0;
    switch (c.change) {
        case Change::Type: body.SetType(static_cast<b2BodyType>(static_cast<int>(c.a))); break;
        case Change::LinearDamping: body.SetLinearDamping(c.a); break;
        case Change::AngularDamping: body.SetAngularDamping(c.a); break;
        case Change::Bullet: body.SetBullet(on); break;
        case Change::FixedRotation: body.SetFixedRotation(on); break;
        // Recomputes mass from the fixtures present at this point, so its place among the fixture
        // commands matters.
        case Change::ResetMass: body.ResetMassData(); break;
        case Change::Mass: {
            b2MassData data;
            data.center = c.v;
            data.mass = c.a;
            data.I = c.b;
            body.SetMassData(&data);
            break;
        }
        case Change::Transform: body.SetTransform(c.v, c.a); break;
        case Change::Awake: body.SetAwake(on); break;
        case Change::Enabled: body.SetEnabled(on); break;
        case Change::LinearVelocity: body.SetLinearVelocity(c.v); break;
        case Change::AngularVelocity: body.SetAngularVelocity(c.a); break;
        // Wakes the body, as the recorded call did; otherwise a sleeping body would ignore the
        // force here.
        case Change::Force: body.ApplyForceToCenter(c.v, true); break;
        case Change::Impulse: body.ApplyLinearImpulseToCenter(c.v, true); break;
        case Change::Torque: body.ApplyTorque(c.a, true); break;
    }
}

std::string SolverTape::difference(const Replay& replay) const {
    // Comparing bits is stricter than ==: 0 and -0 count as different, while identical NaNs count
    // as equal.
    auto same = [](float x, float y) { return std::bit_cast<std::uint32_t>(x) == std::bit_cast<std::uint32_t>(y); };
    auto sameVec = [&](b2Vec2 x, b2Vec2 y) { return same(x.x, y.x) && same(x.y, y.y); };
    // Bodies since destroyed still count on both sides, as their entries stay behind as null.
    if (replay.bodies_.size() != recordedBodies_.size())
        return std::to_string(replay.bodies_.size()) + " bodies made in the replayed world, " +
               std::to_string(recordedBodies_.size()) + " in the recorded one";
    for (std::size_t number = 0; number < recordedBodies_.size(); ++number) {
        const b2Body* recorded = recordedBodies_[number];
        const b2Body* replayed = replay.bodies_[number];
        const std::string which = "body " + std::to_string(number);
        // Compares only whether each side still has the body. If both have lost it, the next line
        // skips it.
        if (!recorded != !replayed) return which + (recorded ? " is not in the replayed world" : " is not in the recorded one");
        if (!recorded) continue;
        if (!sameVec(recorded->GetPosition(), replayed->GetPosition())) return which + " lies elsewhere";
        if (!same(recorded->GetAngle(), replayed->GetAngle())) return which + " is turned otherwise";
        if (!sameVec(recorded->GetLinearVelocity(), replayed->GetLinearVelocity()) ||
            !same(recorded->GetAngularVelocity(), replayed->GetAngularVelocity()))
            return which + " moves otherwise";
        // Sleep is compared too, since a sleeping body can match in position and velocity yet
        // behave differently in the next step.
        if (recorded->IsAwake() != replayed->IsAwake()) return which + " sleeps otherwise";
    }
    return "";
}

}  // namespace platform
