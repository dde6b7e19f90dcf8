#include <gtest/gtest.h>

#include "platform/physics/physics.h"
#include "platform/physics/solver_tape.h"
#include "support/table_scene.h"

using platform::Collider;
using platform::RigidBody;
using platform::SolverTape;
using testsupport::disc;
using testsupport::TableScene;

namespace {

// A table whose physics keeps a tape from its first body on.
struct TapedTable {
    SolverTape tape;  // outlasts the table's physics, which writes to it until it goes
    TableScene t;
    explicit TapedTable(const std::string& objects) {
        t.engine.sceneStarting = [this](platform::Scene& s) { platform::Physics::of(s).record(tape); };
        t.load(objects);
    }
};

// Every kind of change game code makes between steps, played back into a world of its own:
// it must end bit for bit where the table's did, having moved as much.
TEST(SolverTape, AWorldPlayedFromTheTapeEndsExactlyWhereTheTablesDid) {
    TapedTable table("[" + disc("Ball", 0, 0, 1, 0.5f, 0.8f) + "," + disc("Unit", 3, 0.2f, 2, 1) + "," +
                     disc("Other", -3, -0.3f, 1, 1) + "," + disc("Post", 0, 4, 0) + "]");
    TableScene& t = table.t;
    auto& ball = t.get<RigidBody>("Ball");
    auto& unit = t.get<RigidBody>("Unit");
    ball.addImpulse({7, 0.5f, 0});
    t.steps(40);
    t.object("Unit").transform().setPosition({1, -1, -0.5f});  // a line-up
    unit.setLinearDrag(3);
    unit.addForce({0, 40, 0});
    unit.addForce({1, 2, 0}, platform::ForceMode::VelocityChange);
    ball.setAngularVelocity(200);
    ball.addTorque(5);
    t.steps(30);
    t.get<Collider>("Other").setRadius(0.9f);  // its fixture is made again
    unit.setKinematic(true);
    t.object("Post").setActive(false);
    t.steps(20);
    unit.setKinematic(false);
    t.object("Post").setActive(true);
    ball.setVelocity({-6, 3, 0});
    t.scene().destroy(t.object("Other"));
    t.steps(200);  // long enough for some to fall asleep

    SolverTape::Replay replay(table.tape);
    long steps = 0;
    while (replay.step()) ++steps;
    EXPECT_EQ(steps, t.physics().solverWork().steps);
    EXPECT_EQ(table.tape.difference(replay), "");
    EXPECT_EQ(replay.awakeBodySteps(), t.physics().solverWork().awakeBodySteps);
    EXPECT_GT(replay.awakeBodySteps(), 0);

    // A world that moved on after the replay ended is told apart from it.
    ball.addImpulse({0, 1, 0});
    t.steps(1);
    EXPECT_EQ(table.tape.difference(replay), "body 0 lies elsewhere");
}

}  // namespace
