#pragma once
// A record of every change the physics of a scene makes to its solver's world, in order,
// steps included, and a world of its own to play it into. The benchmarks time the solver
// alone on the very simulation a match ran (its bodies, drags, line-ups and flicks) by
// playing the match's record into a fresh world: the engine around the solver is then all
// that the two timings differ by. Physics keeps a record only when given a tape before its
// first body (Physics::record); without one, a change costs the game one test of a pointer.
#include <box2d/box2d.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

class SolverTape {
    struct Command;

public:
    SolverTape();
    ~SolverTape();
    SolverTape(const SolverTape&) = delete;
    SolverTape& operator=(const SolverTape&) = delete;

    // What a change to a body sets: a flag in `a` as 0 or 1, a body type as its number.
    enum class Change : std::uint8_t {
        Type,             // a
        LinearDamping,    // a
        AngularDamping,   // a
        Bullet,           // a
        FixedRotation,    // a
        ResetMass,
        Mass,             // v the centre, a the mass, b the rotational inertia
        Transform,        // v the position, a the angle
        Awake,            // a
        Enabled,          // a
        LinearVelocity,   // v
        AngularVelocity,  // a
        Force,            // v, at the centre
        Impulse,          // v, at the centre
        Torque,           // a
    };

    // The recording side: the physics world calls these right after it changed its solver.
    void bodyMade(const b2Body& made, const b2BodyDef& def);
    void bodyGone(const b2Body& body);
    void fixtureMade(const b2Body& body, const b2Fixture& made, const b2FixtureDef& def);
    void fixtureGone(const b2Body& body, const b2Fixture& fixture);
    void changed(const b2Body& body, Change what, b2Vec2 v = {}, float a = 0, float b = 0);
    void stepped(float dt, int velocityIterations, int positionIterations);

    long steps() const { return steps_; }

    // The record played into a world of its own, one step at a time.
    class Replay {
    public:
        explicit Replay(const SolverTape& tape);
        ~Replay();
        Replay(const Replay&) = delete;
        Replay& operator=(const Replay&) = delete;
        // Makes the changes recorded before the next step, then steps; false when the
        // record holds no further step.
        bool step();
        // Moving bodies (not static) that were enabled and awake after a step, summed.
        long awakeBodySteps() const { return awakeBodySteps_; }

    private:
        friend class SolverTape;
        void apply(const Command& c);
        const SolverTape& tape_;
        b2World world_{b2Vec2(0, 0)};
        std::vector<b2Body*> bodies_;
        std::vector<b2Fixture*> fixtures_;
        std::size_t next_ = 0;
        long awakeBodySteps_ = 0;
    };

    // "" when every body still in the recorded world has, bit for bit, the position, angle
    // and velocities of its twin in the replayed one; else which body differs and how. The
    // recorded world must still be there, as it was when the replay played its last step.
    std::string difference(const Replay& replay) const;

private:
    enum class Op : std::uint8_t { MakeBody, DropBody, MakeFixture, DropFixture, Change, Step };
    struct Command {
        Op op;
        Change change = Change::Type;
        std::uint32_t body = 0;  // bodies and fixtures by the order they were made in
        std::uint32_t fixture = 0;
        b2Vec2 v{0, 0};
        float a = 0, b = 0;
        int velocityIterations = 0, positionIterations = 0;  // of a step, whose dt is `a`
    };

    struct FixtureMade {
        b2FixtureDef def;  // its shape is one of the two beside it, pointed to as it is made
        bool isCircle = false;
        b2CircleShape circle;
        b2PolygonShape polygon;
    };
    std::uint32_t bodyNumber(const b2Body& body) const;
    std::vector<Command> commands_;
    std::vector<b2BodyDef> bodyDefs_;
    std::vector<FixtureMade> fixtureDefs_;
    std::unordered_map<const b2Body*, std::uint32_t> liveBodies_;
    std::vector<const b2Body*> recordedBodies_;  // by number; null once gone
    std::unordered_map<const b2Fixture*, std::uint32_t> liveFixtures_;
    long steps_ = 0;
};

}  // namespace platform
