/*
 * Runs small scenes through the physics and compares the outcome with figures worked out by hand.
 * A scene is JSON put together from disc() and wall(), loaded into a TableScene and advanced with
 * steps(), where one step is 0.02 s. Tests read positions and velocities back from the components,
 * and contacts from the HookLog on each object. Much of the checking concerns changes made between
 * steps by game code, which must reach the solver before it next runs. Ray and overlap queries are
 * tested on the same kind of scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/physics/physics.h"
#include "support/table_scene.h"

using platform::Collider;
using platform::RigidBody;
using platform::Vec3;
using testsupport::disc;
using testsupport::HookLog;
using testsupport::TableScene;

namespace {

// A static wall: a box of the given size centred at (x, y).
std::string wall(const std::string& name, float x, float y, float w, float h, const std::string& extra = "") {
    // The object has a Collider but no RigidBody. Its z of -0.5 is the plane the discs lie in. The
    // extra text is pasted straight after the size, inside the Collider, so it must start with a
    // comma, as in , "isTrigger": true.
    return R"({"name": ")" + name + R"(", "transform": {"position": [)" + std::to_string(x) + ", " +
           std::to_string(y) + R"(, -0.5]}, "components": [{"type": "Collider", "shape": "box", "size": [)" +
           std::to_string(w) + ", " + std::to_string(h) + "]" + extra + R"(}, {"type": "HookLog"}]})";
}

struct FlickCase {
    float mass, drag, impulse;
};

class Flick : public ::testing::TestWithParam<FlickCase> {};

// Under linear drag the speed decays exponentially, so the whole path adds up to speed / drag. An
// impulse of 30 on mass 2 gives speed 15, and with drag 0.9 a path of about 16.7 units.
TEST_P(Flick, TravelsAboutSpeedOverDragAndStopsOnThePlane) {
    const FlickCase c = GetParam();
    TableScene t;
    t.load("[" + disc("Unit", 0, 0, c.mass, c.drag) + "]");
    t.get<RigidBody>("Unit").addImpulse({c.impulse, 0, 0});
    const float speed = c.impulse / c.mass;
    EXPECT_NEAR(t.get<RigidBody>("Unit").velocity().x, speed, 1e-4f) << "an impulse changes velocity at once";
    // With the weakest drag used, 0.9, the speed has shrunk by a factor of e^-18 by then, so the
    // disc has in effect covered its whole path.
    t.steps(1000);  // 20 s
    Vec3 p = t.position("Unit");
    EXPECT_NEAR(p.x, speed / c.drag, 0.03f * speed / c.drag);
    EXPECT_NEAR(p.y, 0, 1e-4f);
    EXPECT_EQ(p.z, -0.5f) << "physics leaves z alone";
    EXPECT_LT(t.get<RigidBody>("Unit").velocity().length(), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Discs, Flick,
                         ::testing::Values(FlickCase{1, 1, 10}, FlickCase{0.5f, 2, 5}, FlickCase{2, 0.9f, 30},
                                           FlickCase{1, 0.9f, 27}));

TEST(Physics, ForceModesScaleWithMassAsTheyShould) {
    TableScene t;
    t.load("[" + disc("Heavy", 0, 0, 4) + "," + disc("Light", 0, 5, 1) + "]");
    auto& heavy = t.get<RigidBody>("Heavy");
    auto& light = t.get<RigidBody>("Light");
    // VelocityChange leaves mass out: the disc of mass 4 gets the full 8, where an impulse of 8
    // would give it 2.
    heavy.addForce({8, 0, 0}, platform::ForceMode::VelocityChange);
    EXPECT_NEAR(heavy.velocity().x, 8, 1e-4f);
    // The change is force / mass x step = 50 / 1 x 0.02 = 1. It shows only after a step, unlike
    // the velocity change above, which can be read at once.
    light.addForce({50, 0, 7}, platform::ForceMode::Force);  // z is ignored
    t.steps(1);
    EXPECT_NEAR(light.velocity().x, 50 * 0.02f, 1e-3f) << "a force acts over one fixed step";
    EXPECT_EQ(light.velocity().z, 0);
    t.steps(1);
    EXPECT_NEAR(light.velocity().x, 1, 1e-3f) << "and is gone after it";
    heavy.setAngularVelocity(90);
    EXPECT_NEAR(heavy.angularVelocity(), 90, 1e-3f);
}

TEST(Physics, AFlickFarFasterThanAnyShotIsNotSlowedByTheSolversStepLimit) {
    TableScene t;
    t.load("[" + disc("Ball", 0, 0, 1) + "]");
    t.get<RigidBody>("Ball").setVelocity({150, 0, 0});
    t.steps(1);
    // 150 units a second for 0.02 s is 3 units in a single step; a cap on movement per step would
    // leave the ball short of that.
    EXPECT_NEAR(t.position("Ball").x, 3, 1e-3f);
}

struct BounceCase {
    const char* name;
    float speed, bounciness, expectedA, expectedB;
};

class Bounce : public ::testing::TestWithParam<BounceCase> {};

// Between equal masses a fully elastic hit swaps the velocities, 10 and 0 becoming 0 and 10, while
// a dead one leaves both with the mean, 5. The slow elastic case makes sure that bounce is not
// dropped at low speed.
TEST_P(Bounce, EqualDiscsShareMomentumByTheirBounciness) {
    const BounceCase c = GetParam();
    TableScene t;
    t.load("[" + disc("A", 0, 0, 1, 0, c.bounciness) + "," + disc("B", 2, 0, 1, 0, c.bounciness) + "]");
    t.get<RigidBody>("A").setVelocity({c.speed, 0, 0});
    // The discs start 2 apart between centres, and with radius 0.5 the gap is 1. Time for 2 units
    // plus 10 steps is ample: at speed 10 that makes 20 steps, with the hit after about 5. Drag is
    // 0, so the extra steps do not change the speeds.
    t.steps(static_cast<int>(2 / c.speed / 0.02) + 10);
    EXPECT_NEAR(t.get<RigidBody>("A").velocity().x, c.expectedA, 0.05f * c.speed);
    EXPECT_NEAR(t.get<RigidBody>("B").velocity().x, c.expectedB, 0.05f * c.speed);
    auto& a = t.get<HookLog>("A");
    auto& b = t.get<HookLog>("B");
    EXPECT_EQ(a.count("collision:B"), 1);
    EXPECT_EQ(b.count("collision:A"), 1);
    // Each side gets the collision from its own point of view: collider is the other object's,
    // ownCollider its own. The relative velocity likewise is the other's minus its own, 0 - 10 =
    // -10 for A and +10 for B.
    EXPECT_EQ(a.lastCollision.collider, &t.get<Collider>("B"));
    EXPECT_EQ(a.lastCollision.ownCollider, &t.get<Collider>("A"));
    EXPECT_NEAR(a.lastCollision.relativeVelocity.x, -c.speed, 0.05f * c.speed) << "B relative to A, before the hit";
    EXPECT_NEAR(b.lastCollision.relativeVelocity.x, c.speed, 0.05f * c.speed);
    EXPECT_NEAR(a.lastCollision.point.x, 1.5f, 0.05f) << "where the discs touch: A has come up to x = 1";
    EXPECT_EQ(a.lastCollision.point.z, -0.5f);
}

INSTANTIATE_TEST_SUITE_P(Discs, Bounce,
                         ::testing::Values(BounceCase{"elastic", 10, 1, 0, 10}, BounceCase{"dead", 10, 0, 5, 5},
                                           BounceCase{"slowButElastic", 0.5f, 1, 0, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Even at 40 the ball covers 0.8 units a step, more than the 0.45 made up by the board's thickness
// of 0.05 and the ball's width of 0.4; at 190 it covers 3.8. Testing only for overlap at the end
// of a step could therefore miss the board.
TEST(Physics, FastDiscsNeverTunnelThroughAThinWall) {
    for (float speed : {40.0f, 120.0f, 190.0f}) {
        TableScene t;
        t.load("[" + disc("Ball", 0, 0, 1, 0, 1, 0.2f) + "," + wall("Board", 5, 0, 0.05f, 4) + "]");
        t.get<RigidBody>("Ball").setVelocity({speed, 0, 0});
        for (int i = 0; i < 20; ++i) {
            t.steps(1);
            // Looked at after every step, so a ball that is past the board for even one step fails
            // the test, wherever it ends up.
            ASSERT_LT(t.position("Ball").x, 5) << "at speed " << speed << ", step " << i;
        }
        EXPECT_LT(t.get<RigidBody>("Ball").velocity().x, 0) << "it bounced back at speed " << speed;
        EXPECT_EQ(t.get<HookLog>("Board").count("collision:Ball"), 1);
    }
}

TEST(Physics, TriggerEntriesReachBothObjectsOncePerEntryAfterTheStep) {
    TableScene t;
    t.load("[" + disc("Ball", 0, 0, 1) + "," + wall("Goal", 3, 0, 2, 2, R"(, "isTrigger": true)") + "]");
    auto& ball = t.get<RigidBody>("Ball");
    ball.setVelocity({5, 0, 0});
    // 60 steps at speed 5 carry the ball 6 units, right through the goal, which spans x = 2 to 4,
    // and out at the far side.
    t.steps(60);
    auto& goal = t.get<HookLog>("Goal");
    auto& ballLog = t.get<HookLog>("Ball");
    // The whole event list is compared, so a stray collision or a repeated entry would fail as
    // well as a missing one.
    EXPECT_EQ(goal.events, std::vector<std::string>{"trigger:Ball"});
    EXPECT_EQ(ballLog.events, std::vector<std::string>{"trigger:Goal"});
    EXPECT_GT(t.position("Ball").x, 4) << "a trigger stops nothing";

    // Back in, through a teleport: a second entry.
    ball.setVelocity({0, 0, 0});
    // The ball was stopped first so that it stays inside after the jump. The further 20 steps then
    // show that resting there adds no entry.
    t.object("Ball").transform().setPosition({3, 0, -0.5f});
    t.steps(2);
    EXPECT_EQ(goal.count("trigger:Ball"), 2);
    t.steps(20);
    EXPECT_EQ(goal.count("trigger:Ball"), 2) << "staying inside is not a new entry";
}

// One way of taking a wall out of play and putting it back. The function gets false to switch it
// off and true to switch it on, and the test must hold whichever way is used.
struct SwitchOff {
    const char* name;
    void (*apply)(platform::GameObject& wall, bool on);
};

class SwitchedOffWall : public ::testing::TestWithParam<SwitchOff> {};

TEST_P(SwitchedOffWall, NeitherStopsDiscsNorMeetsRays) {
    TableScene t;
    t.load("[" + disc("Ball", 0, 0, 1) + "," + wall("Board", 3, 0, 0.5f, 4) + "]");
    platform::GameObject& board = t.object("Board");
    const platform::Ray down{{3, 0, -10}, {0, 0, 1}};
    // The same ray has to hit before the switch, or missing afterwards would prove nothing.
    ASSERT_TRUE(t.physics().raycast(down));
    GetParam().apply(board, false);
    // Asked straight after the switch with no step between, so queries must not lag behind the
    // change.
    EXPECT_FALSE(t.physics().raycast(down));
    EXPECT_TRUE(t.physics().overlapCircle({3, 0, -0.5f}, 0.1f).empty());
    t.get<RigidBody>("Ball").setVelocity({10, 0, 0});
    t.steps(60);
    // The ball goes 60 x 0.02 x 10 = 12 units, from 0 to about 12, through the place where the
    // board stands. That also puts it clear of the board before the board comes back.
    EXPECT_GT(t.position("Ball").x, 4);
    EXPECT_TRUE(t.get<HookLog>("Ball").events.empty());

    GetParam().apply(board, true);
    EXPECT_TRUE(t.physics().raycast(down));
    t.get<RigidBody>("Ball").setVelocity({-10, 0, 0});
    t.steps(60);
    // Unhindered, the way back of 12 units would end near x = 0. The board's right face is at
    // 3.25, so a ball of radius 0.5 is held at 3.75 or beyond.
    EXPECT_GT(t.position("Ball").x, 3) << "switched on again, it stops the ball";
    EXPECT_EQ(t.get<HookLog>("Ball").count("collision:Board"), 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, SwitchedOffWall,
                         ::testing::Values(SwitchOff{"colliderDisabled",
                                                     [](platform::GameObject& o, bool on) {
                                                         o.getComponent<Collider>()->setEnabled(on);
                                                     }},
                                           SwitchOff{"objectInactive",
                                                     [](platform::GameObject& o, bool on) { o.setActive(on); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Physics, WritingAPositionTeleportsTheBodyAndKeepsItsVelocity) {
    TableScene t;
    t.load("[" + disc("Ball", 0, 0, 1) + "," + wall("Board", 10, 0, 0.5f, 4) + "]");
    auto& ball = t.get<RigidBody>("Ball");
    ball.setVelocity({5, 0, 0});
    t.steps(10);
    t.object("Ball").transform().setPosition({-3, 2, -0.7f});
    t.steps(1);
    // One step at the old speed of 5 adds 0.1 to the written x of -3, giving -2.9. The written z
    // is kept exactly, as the solver works only in x and y.
    EXPECT_NEAR(t.position("Ball").x, -3 + 5 * 0.02f, 1e-4f);
    EXPECT_NEAR(t.position("Ball").y, 2, 1e-4f);
    EXPECT_EQ(t.position("Ball").z, -0.7f);
    EXPECT_NEAR(ball.velocity().x, 5, 1e-4f);

    // A wall moved by code stops discs where it now stands.
    t.object("Board").transform().setPosition({0, 2, -0.5f});
    // From -2.9 the ball would cover 3 units and reach 0.1 if nothing stood there. The board's
    // left face is now at -0.25, which stops its centre near -0.75.
    t.steps(30);
    EXPECT_LT(t.position("Ball").x, -0.2f);
    EXPECT_EQ(t.get<HookLog>("Board").count("collision:Ball"), 1);
}

TEST(Physics, AWallMovesWithItsParent) {
    TableScene t;
    t.load(R"([{"name": "Goal", "transform": {"position": [20, 0, 0]}, "children": [)" + wall("Post", 0, 0, 0.5f, 4) +
           "]}," + disc("Ball", 0, 0, 1) + "]");
    // A step with the goal still at x = 20 comes first, so that the post is moved while the
    // physics is already running and not merely placed at the start.
    t.steps(1);
    t.object("Goal").transform().setPosition({3, 0, 0});  // the post itself is not written
    t.get<RigidBody>("Ball").setVelocity({10, 0, 0});
    t.steps(60);
    // The post's left face is at 3 - 0.25 = 2.75, so the ball's centre stops near 2.25. Had the
    // post stayed behind at x = 20, the ball would have gone on to 12.
    EXPECT_LT(t.position("Ball").x, 2.3f);
    EXPECT_EQ(t.get<HookLog>("Goal/Post").count("collision:Ball"), 1);
}

// Runs one write in its next update, between two fixed steps, as game code does.
struct MidFrameWriter : platform::Component {
    // Empty when there is nothing to do. A test fills it before stepping.
    std::function<void()> write;
    void update() override {
        // The function is taken out before it is called, so it runs once and may itself store a
        // new one without that being wiped afterwards.
        if (auto w = std::exchange(write, nullptr)) w();
    }
};

TEST(Physics, WritesMadeMidFrameReachTheSolverBeforeTheNextStep) {
    TableScene t;
    t.load("[" + disc("Ball", 0, 0, 1) + "," + disc("Unit", 3, 0, 1, 1) + "]");
    t.steps(100);
    // The unit has to be asleep for what follows: a sleeping body is the one most easily passed
    // over when a write should reach the solver.
    ASSERT_TRUE(t.get<RigidBody>("Unit").isSleeping());
    auto& writer = t.object("Ball").addComponent<MidFrameWriter>();
    auto afterWrite = [&](std::function<void()> w) {
        writer.write = std::move(w);
        // The write falls in an update between the two fixed steps, so the second step is the
        // first that can show its effect.
        t.steps(2);
    };

    afterWrite([&] { t.object("Unit").transform().setPosition({6, 1, -0.5f}); });
    EXPECT_EQ(t.position("Unit"), (Vec3{6, 1, -0.5f})) << "a sleeping body is teleported, not pulled back";

    afterWrite([&] { t.object("Ball").transform().setLocalScale({12, 12, 1}); });
    // Scaled by 12, the ball's radius of 0.5 becomes 6. The unit at (6, 1) is about 6.08 away,
    // less than 6 + 0.5, so they touch.
    EXPECT_EQ(t.get<HookLog>("Unit").count("collision:Ball"), 1) << "the grown ball reaches the unit";

    afterWrite([&] {
        t.object("Ball").transform().setLocalScale({1, 1, 1});
        t.get<platform::Collider>("Unit").setRadius(20);
    });
    // Two, because the ball's log also holds their first meeting. In one update the ball shrank
    // back and the unit grew to radius 20, which covers the ball from where the unit lies.
    EXPECT_EQ(t.get<HookLog>("Ball").count("collision:Unit"), 2) << "and so does the unit grown in its place";

    afterWrite([&] {
        // The unit first returns to its normal size, so that the ball no longer lies inside it and
        // cannot disturb the free run measured next.
        t.get<platform::Collider>("Unit").setRadius(0.5f);
        t.get<RigidBody>("Unit").setLinearDrag(0);
        t.get<RigidBody>("Unit").setVelocity({0, 5, 0});
    });
    t.steps(50);
    // With its former drag of 1 the unit would fall below 2 within this second, so a stale value
    // could not pass.
    EXPECT_NEAR(t.get<RigidBody>("Unit").velocity().y, 5, 1e-3f) << "a drag taken off slows it no more";
}

// A setting written mid-frame on a body at rest, with the ball sent at it in the same
// update: each one changes what the ball meets in the steps that follow.
struct SettingCase {
    const char* name;
    std::string target;  // at rest in the ball's way, a little off its line
    void (*write)(platform::GameObject& target);
    // The ball's complete log after the run, in order; an empty list means it must meet nothing at
    // all.
    std::vector<std::string> ballEvents;
    bool targetPushed;
};

// Lets GoogleTest print a case by its name instead of dumping its bytes. It is found through the
// argument's type, so it must stay in the same namespace as SettingCase.
void PrintTo(const SettingCase& c, std::ostream* os) { *os << c.name; }

class SettingWrittenMidFrame : public ::testing::TestWithParam<SettingCase> {};

TEST_P(SettingWrittenMidFrame, ReachesTheSolverBeforeTheNextStep) {
    const SettingCase& c = GetParam();
    TableScene t;
    t.load("[" + disc("Ball", 0, 0, 1) + "," + c.target + "]");
    // Gives the discs time to come to rest, so the setting is written on a body the solver may
    // have stopped looking at.
    t.steps(100);
    platform::GameObject& target = t.object("Target");
    const Vec3 targetAt = target.transform().position();
    // The lambda refers to locals of this test, which is sound because it runs during the steps
    // below. The ball is launched in the same update, so no step comes between the setting and the
    // launch.
    t.object("Ball").addComponent<MidFrameWriter>().write = [&] {
        c.write(target);
        t.get<RigidBody>("Ball").setVelocity({5, 0, 0});
    };
    // At speed 5 the ball covers about 4 units, enough to get past the target at x = 2 if nothing
    // stops it.
    t.steps(40);
    EXPECT_EQ(t.get<HookLog>("Ball").events, c.ballEvents);
    // Compared exactly: a target that was not pushed must not have moved by even the smallest
    // amount.
    EXPECT_EQ(target.transform().position() != targetAt, c.targetPushed);
}

// Set 0.7 off the ball's line. Two discs of radius 0.5 meet, as 0.7 is less than 1; with the
// target's radius cut to 0.1 the sum is 0.6 and the ball passes by.
const std::string kDiscTarget = disc("Target", 2, 0.7f, 1);

// The first case changes nothing and shows that the ball does hit and push the target, which gives
// the others their meaning. A trigger reports the ball without being pushed, the ui layer is not
// met at all, and a kinematic target is hit but stays put.
INSTANTIATE_TEST_SUITE_P(
    Settings, SettingWrittenMidFrame,
    ::testing::Values(
        SettingCase{"nothing", kDiscTarget, [](platform::GameObject&) {}, {"collision:Target"}, true},
        SettingCase{"radius", kDiscTarget, [](platform::GameObject& o) { o.getComponent<Collider>()->setRadius(0.1f); },
                    {}, false},
        SettingCase{"trigger", kDiscTarget, [](platform::GameObject& o) { o.getComponent<Collider>()->setTrigger(true); },
                    {"trigger:Target"}, false},
        SettingCase{"layer", kDiscTarget, [](platform::GameObject& o) { o.getComponent<Collider>()->setLayer("ui"); },
                    {}, false},
        SettingCase{"kinematic", kDiscTarget, [](platform::GameObject& o) { o.getComponent<RigidBody>()->setKinematic(true); },
                    {"collision:Target"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Physics, ATurningDiscKeepsItsTilt) {
    TableScene t;
    std::string spinning = disc("Ball", 0, 0, 1);
    // Turns off angular drag so that the spin keeps its rate. This relies on the text from disc()
    // containing "linearDrag"; if it did not, find would return npos and insert would throw.
    spinning.insert(spinning.find("\"linearDrag\""), "\"angularDrag\": 0, ");
    t.load("[" + spinning + "]");
    platform::Transform& ball = t.object("Ball").transform();
    ball.setRotation(platform::Quat::euler({30, 0, 0}));
    t.get<RigidBody>("Ball").setAngularVelocity(90);
    t.steps(50);
    // The tilt is about x, so the disc's own x axis stays flat on the table and its direction
    // there gives the turn. 50 steps are 1 s, and 90 degrees a second makes a quarter turn.
    Vec3 up = ball.rotation().rotate({0, 0, 1});
    EXPECT_NEAR(up.z, std::cos(30 * platform::kDegToRad), 1e-3f) << "still tilted 30 degrees off the table's normal";
    Vec3 x = ball.rotation().rotate({1, 0, 0});
    EXPECT_NEAR(platform::degrees(std::atan2(x.y, x.x)), 90, 0.5f) << "and turned a quarter about z in a second";
}

TEST(Physics, ACopiedBodyIsItsOwn) {
    TableScene t;
    t.load("[" + disc("Ball", 0, 0, 1) + "]");
    platform::GameObject& copy = t.scene().instantiate(t.object("Ball"), {0, 5, -0.5f}, {});
    copy.getComponent<RigidBody>()->setVelocity({0, 3, 0});
    t.steps(10);
    EXPECT_NEAR(t.position("Ball").y, 0, 1e-5f);
    // 10 steps are 0.2 s, so at speed 3 the copy moves 0.6, from 5 to 5.6, while the original
    // stays where it was.
    EXPECT_NEAR(copy.transform().position().y, 5 + 3 * 0.2f, 1e-3f);

    copy.getComponent<RigidBody>()->setVelocity({});
    t.scene().destroy(copy);
    t.steps(1);
    t.get<RigidBody>("Ball").setVelocity({0, 10, 0});
    // The ball travels 12 units up the line on which the copy lay at y = 5.6. A body left behind
    // would meet it at about 4.6, and the event would show in the ball's log.
    t.steps(60);
    EXPECT_GT(t.position("Ball").y, 5.5f) << "a destroyed object's body is gone";
    EXPECT_TRUE(t.get<HookLog>("Ball").events.empty());
}

TEST(Physics, NothingMovesWhileTimeStandsStill) {
    TableScene t;
    t.load("[" + disc("Ball", 0, 0, 1) + "," + wall("Board", 1, 0, 0.2f, 4) + "]");
    t.get<RigidBody>("Ball").setVelocity({5, 0, 0});
    t.engine.time().timeScale = 0;
    // At normal speed this would be 2 s, enough to bring the ball to the board at x = 1.
    t.steps(100);
    EXPECT_EQ(t.position("Ball").x, 0);
    EXPECT_TRUE(t.get<HookLog>("Ball").events.empty());
    t.engine.time().timeScale = 1;
    t.steps(1);
    // One step's worth, 5 x 0.02: the velocity survived the pause, and the time spent paused is
    // not made up afterwards.
    EXPECT_NEAR(t.position("Ball").x, 0.1f, 1e-4f);
}

struct RayCase {
    const char* name;
    platform::Ray ray;
    float maxDistance;
    const char* expected;  // "" for no hit
    // Read only when a hit is expected, so the cases without one leave it 0.
    float distance;
};

class Raycast : public ::testing::TestWithParam<RayCase> {};

// The four objects are placed so that a wrong answer changes the result: a button covers the
// middle of the unit, the post is turned by 45 degrees, and the last circle is shifted away from
// its object's position.
TEST_P(Raycast, MeetsTheNearestEnabledShapeInItsObjectsPlane) {
    TableScene t;
    // A unit on the table, a button drawn above it (nearer the camera), a turned box.
    t.load(R"([)" + disc("Unit", 0, 0, 1, 0, 0, 0.8f) + R"(,
        {"name": "Button", "transform": {"position": [0, 0, -3]},
         "components": [{"type": "Collider", "shape": "box", "size": [1, 1], "layer": "ui"}]},
        {"name": "Post", "transform": {"position": [6, 0, -0.5], "rotation": [0, 0, 45]},
         "components": [{"type": "Collider", "shape": "box", "size": [2, 0.2]}]},
        {"name": "Far", "transform": {"position": [0, 4, -0.5]},
         "components": [{"type": "Collider", "radius": 1, "offset": [0, -1, 0]}]}])");
    const RayCase c = GetParam();
    auto hit = t.physics().raycast(c.ray, c.maxDistance);
    if (std::string(c.expected).empty()) {
        // The message reads through hit only when the expectation fails, which is when there is a
        // hit to name.
        EXPECT_FALSE(hit) << hit->gameObject->name;
        return;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject->name, c.expected);
    EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
    // The directions used are one unit long, so the distance along the ray is also the distance in
    // space.
    Vec3 expectedPoint = c.ray.point(c.distance);
    EXPECT_NEAR(Vec3::distance(hit->point, expectedPoint), 0, 1e-4f);
}

// As a maximum distance this means no limit.
constexpr float kInf = std::numeric_limits<float>::infinity();
const Vec3 kAlongZ{0, 0, 1};

INSTANTIATE_TEST_SUITE_P(
    Rays, Raycast,
    ::testing::Values(RayCase{"uiButtonAboveTheUnit", {{0, 0, -10}, kAlongZ}, kInf, "Button", 7},
                      RayCase{"unitBesideTheButton", {{0.7f, 0, -10}, kAlongZ}, kInf, "Unit", 9.5f},
                      RayCase{"tooShort", {{0.7f, 0, -10}, kAlongZ}, 9, "", 0},
                      RayCase{"pointingAway", {{0.7f, 0, -10}, {0, 0, -1}}, kInf, "", 0},
                      RayCase{"alongTheTurnedPostsLength", {{6.6f, 0.6f, -10}, kAlongZ}, kInf, "Post", 9.5f},
                      RayCase{"besideTheTurnedPost", {{6.6f, -0.6f, -10}, kAlongZ}, kInf, "", 0},
                      RayCase{"offsetCircle", {{0, 3.5f, -10}, kAlongZ}, kInf, "Far", 9.5f},
                      RayCase{"whereTheOffsetCircleIsNot", {{0, 4.5f, -10}, kAlongZ}, kInf, "", 0},
                      RayCase{"inThePlaneToTheUnitsEdge", {{-5, 0, -0.5f}, {1, 0, 0}}, kInf, "Unit", 4.2f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Physics, OverlapCircleFindsTheShapesItTouches) {
    TableScene t;
    t.load("[" + disc("A", 0, 0, 1) + "," + disc("B", 3, 0, 0) + "," + wall("Board", 0, 3, 4, 0.2f) + "]");
    auto names = [&](Vec3 at, float r) {
        std::vector<std::string> out;
        for (Collider* c : t.physics().overlapCircle(at, r)) out.push_back(c->gameObject().name);
        return out;
    };
    // Both centres are 1.5 away, within 1.1 + 0.5 = 1.6. The circle is given at z = 0 and the
    // discs lie at -0.5, so z plays no part. The comparison also fixes the order of the result.
    EXPECT_EQ(names({1.5f, 0, 0}, 1.1f), (std::vector<std::string>{"A", "B"}));
    // The board's lower edge is at y = 2.9, 0.9 above the centre and so within 0.95, while the
    // discs are 2.5 away. In the last query the board is 1.5 away and nothing is within reach of
    // 0.3.
    EXPECT_EQ(names({1.5f, 2, 0}, 0.95f), std::vector<std::string>{"Board"});
    EXPECT_TRUE(names({1.5f, 1.4f, 0}, 0.3f).empty());
}

}  // namespace
