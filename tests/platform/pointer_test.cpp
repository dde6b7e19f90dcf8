/*
 * Feeds pointer presses, moves and releases into the engine's input and checks which objects hear
 * "down", "drag" and "up". Input is only queued until frame() runs a step, which delivers it; the
 * events then collect in the HookLog of the object concerned. An object that takes a press stays
 * the pressed one until the release, wherever the pointer goes in the meantime.
 */
#include <gtest/gtest.h>

#include "platform/pointer.h"
#include "table_scene.h"

using platform::Vec2;
using testsupport::disc;
using testsupport::HookLog;
using testsupport::TableScene;

namespace {

using Events = std::vector<std::string>;

// A table camera of 5 units half-height at z = -10: one unit is 108 pixels and the table
// origin is the screen centre.
struct PointerTest : ::testing::Test {
    TableScene t;
    const Vec2 overUnit{960, 540};
    // Three units right of the centre, 3 x 108 = 324 pixels, which is where the object Other lies.
    const Vec2 overOther{960 + 3 * 108, 540};
    const Vec2 overNothing{200, 900};

    PointerTest() {
        // The camera is part of the scene because screen positions become table positions through
        // it.
        t.load(R"([{"name": "Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
                    "components": [{"type": "Camera"}]},)" +
               disc("Unit", 0, 0, 1) + "," + disc("Other", 3, 0, 0) + "]");
    }
    Events& unit() { return t.get<HookLog>("Unit").events; }
    Events& other() { return t.get<HookLog>("Other").events; }
    void press(Vec2 at) { t.engine.input().queuePointer(at, true); }
    void release(Vec2 at) { t.engine.input().queuePointer(at, false); }
    void frame() { t.steps(1); }
};

TEST_F(PointerTest, APressedObjectIsDraggedEveryFrameAndReleasedWhereverThePointerIs) {
    press(overUnit);
    frame();
    // The frame of the press brings "down" alone; dragging starts with the next frame.
    EXPECT_EQ(unit(), Events{"down"});
    EXPECT_EQ(platform::pressedObject(t.scene()), &t.object("Unit"));
    frame();
    frame();
    t.engine.input().queuePointerMove(overOther);
    frame();
    EXPECT_EQ(unit(), (Events{"down", "drag", "drag", "drag"})) << "held still or moved, it drags";
    release(overOther);
    frame();
    frame();
    EXPECT_EQ(unit(), (Events{"down", "drag", "drag", "drag", "up"}));
    EXPECT_TRUE(other().empty()) << "the object under the release is not told";
    EXPECT_EQ(platform::pressedObject(t.scene()), nullptr);
}

TEST_F(PointerTest, APressOnNothingStartsNothing) {
    press(overNothing);
    frame();
    t.engine.input().queuePointerMove(overUnit);
    frame();
    release(overUnit);
    frame();
    EXPECT_TRUE(unit().empty());
    EXPECT_TRUE(other().empty());
}

TEST_F(PointerTest, PressesAndReleasesWithinOneFrameKeepTheirOrder) {
    press(overUnit);
    release(overUnit);
    frame();
    EXPECT_EQ(unit(), (Events{"down", "up"}));

    press(overUnit);
    frame();
    release(overUnit);
    press(overOther);
    frame();
    frame();
    // The release and the new press arrive in one frame, and each goes to its own object: "up" to
    // the unit, then "down" to Other, which is dragged from the following frame. The unit's log
    // still holds the first click.
    EXPECT_EQ(unit(), (Events{"down", "up", "down", "up"}));
    EXPECT_EQ(other(), (Events{"down", "drag"}));
}

TEST_F(PointerTest, AButtonDrawnAboveTheTableTakesThePress) {
    platform::GameObject& button = t.scene().createObject("PauseBtn");
    // At z = -3 the button lies between the camera at -10 and the unit, at the same spot on the
    // screen, so the press meets it first.
    button.transform().setPosition({0, 0, -3});
    button.addComponent<platform::Collider>().layer = "ui";
    auto& log = button.addComponent<HookLog>();
    press(overUnit);
    frame();
    EXPECT_EQ(log.events, Events{"down"});
    EXPECT_TRUE(unit().empty());
}

TEST_F(PointerTest, AnObjectDestroyedWhilePressedIsForgotten) {
    press(overOther);
    frame();
    t.scene().destroy(t.object("Other"));
    frame();
    EXPECT_EQ(platform::pressedObject(t.scene()), nullptr);
    // The release now has no object to go to. It must pass quietly, without reaching the destroyed
    // object or falling to another one.
    release(overOther);
    frame();
    EXPECT_TRUE(unit().empty());
}

}  // namespace
