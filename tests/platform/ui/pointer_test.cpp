/*
 * Sends queued pointer input through whole engine steps and checks which object hears of it.
 * Presses, moves and releases wait in the engine's input until a step delivers them, and each
 * object's log component records the hooks called on it, in order. The object under a press holds
 * the pointer until the release. The later part adds canvas buttons, which are asked before the
 * world objects behind them and report clicks through named operations on a separate logging
 * object.
 */
#include <gtest/gtest.h>

#include "platform/ui/pointer.h"
#include "support/table_scene.h"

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
    // Three units to the right of the centre: 960 + 324 = 1284.
    const Vec2 overOther{960 + 3 * 108, 540};
    const Vec2 overNothing{200, 900};

    // Objects are looked up by name in the tests, so the names given here must match those in
    // unit() and other().
    PointerTest() {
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
    // The frame that delivers the press gives only "down", and the one that delivers the release
    // only "up"; a "drag" comes from each frame in between.
    press(overUnit);
    frame();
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

// What a press holds is settled where it lands: moving onto an object with the button already down
// does not pick it up, and the release there is not reported either.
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
    // Both events arrive in one step. The release must be handled first, so that Unit gets its
    // "up" before Other becomes the held object; Other's "drag" comes from the step after.
    release(overUnit);
    press(overOther);
    frame();
    frame();
    EXPECT_EQ(unit(), (Events{"down", "up", "down", "up"}));
    EXPECT_EQ(other(), (Events{"down", "drag"}));
}

TEST_F(PointerTest, AButtonDrawnAboveTheTableTakesThePress) {
    platform::GameObject& button = t.scene().createObject("PauseBtn");
    // The button shares the unit's place on screen but stands nearer the camera, at z = -3, and in
    // the "ui" layer.
    button.transform().setPosition({0, 0, -3});
    button.addComponent<platform::Collider>().setLayer("ui");
    auto& log = button.addComponent<HookLog>();
    press(overUnit);
    frame();
    EXPECT_EQ(log.events, Events{"down"});
    EXPECT_TRUE(unit().empty());
}

TEST_F(PointerTest, AnObjectDestroyedWhilePressedIsForgotten) {
    press(overOther);
    frame();
    // The log goes away with its object, so it cannot be read after this; what can be checked is
    // that nothing is held any more and that the release reaches no one else.
    t.scene().destroy(t.object("Other"));
    frame();
    EXPECT_EQ(platform::pressedObject(t.scene()), nullptr);
    release(overOther);
    frame();
    EXPECT_TRUE(unit().empty());
}

}  // namespace

namespace {

class ClickLog : public platform::Component {
public:
    std::vector<std::string> clicks;
    void ops(platform::Ops& o) override {
        // The lambda copies only the pointer, which stays good because it points to a string
        // literal.
        for (const char* name : {"Go", "Open", "Covered"}) o.op(name, [this, name] { clicks.push_back(name); });
    }
};

// The click runs the operation that has the button's own name on the object "Clicks", so each name
// used here needs an operation of that name in ClickLog.
std::string canvasButton(const std::string& name, float x, float y, float width, float height) {
    return R"({"name": ")" + name + R"(", "transform": {"position": [)" + std::to_string(x) + ", " + std::to_string(y) +
           R"(, 0]}, "components": [{"type": "UIButton", "size": [)" + std::to_string(width) + ", " +
           std::to_string(height) + R"(], "onClick": [{"object": "Clicks", "op": ")" + name + R"("}]}]})";
}

// `children` is pasted between the brackets of the array: objects separated by commas, or an empty
// string for none.
std::string page(const std::string& name, float x, float z, float width, const std::string& children) {
    return R"({"name": ")" + name + R"(", "transform": {"position": [)" + std::to_string(x) + ", 0, " + std::to_string(z) +
           R"(]}, "components": [{"type": "Collider", "shape": "box", "size": [)" + std::to_string(width) +
           R"(, 10, 0], "layer": "ui"}, {"type": "HookLog"}], "children": [)" + children + "]}";
}

// The table camera of PointerTest. A canvas button over the right half of a unit; on the
// right a page with a canvas of its own, partly covered by a nearer page.
TEST(PointerCanvas, APressTheCanvasTakesNeverReachesTheWorld) {
    TableScene t;
    // Must come before the load, which makes components from the type names in the text.
    t.engine.registry().add<ClickLog>("ClickLog");
    t.load(R"([{"name": "Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
                "components": [{"type": "Camera"}]},
               {"name": "Clicks", "components": [{"type": "ClickLog"}]},)" +
           disc("Unit", 0, 0, 1) + "," +
           // a hung canvas's widgets sit at canvas pixels offset by the page's own position
           page("Far", 5, -3, 8,
                R"({"name": "PageCanvas", "transform": {"position": [0, 0, -0.01]}, "components": [{"type": "Canvas"}],
                    "children": [)" +
                    canvasButton("Open", 1195, 540, 100, 100) + "," + canvasButton("Covered", 1595, 540, 100, 100) +
                    "]}") +
           "," + page("Near", 6, -5, 2, "") + "," +
           R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
           canvasButton("Go", 990, 540, 60, 120) + "]}]");

    struct Case {
        const char* what;
        Vec2 at;
        const char* clicked;  // the button clicked, or ""
        const char* pressed;  // the world object told onMouseDown, or ""
    };
    // At 108 pixels to the unit, Far spans pixels 1068 to 1932 and Near 1500 to 1716. Open's
    // centre is at 1195 + 5 = 1200, clear of Near, and Covered's is at 1600, behind it. So Near
    // takes the last press, and the third is kept even from Far, the page that carries the button.
    const Case cases[] = {
        {"on a canvas button over a unit", {1000, 540}, "Go", ""},
        {"beside the button, on the unit", {930, 540}, "", "Unit"},
        {"on a page's canvas button", {1200, 540}, "Open", ""},
        {"on a page's canvas button under a nearer page", {1600, 540}, "", "Near"},
    };
    auto& clicks = t.get<ClickLog>("Clicks").clicks;
    for (const Case& c : cases) {
        clicks.clear();
        for (const char* name : {"Unit", "Far", "Near"}) t.get<HookLog>(name).events.clear();
        t.engine.input().queuePointer(c.at, true);
        t.steps(1);
        t.engine.input().queuePointer(c.at, false);
        t.steps(1);
        // An empty string starts with its terminating zero, so `*c.clicked` is false when no click
        // is expected.
        EXPECT_EQ(clicks, *c.clicked ? Events{c.clicked} : Events{}) << c.what;
        for (const char* name : {"Unit", "Far", "Near"})
            EXPECT_EQ(t.get<HookLog>(name).count("down"), std::string(name) == c.pressed ? 1 : 0) << c.what << ": " << name;
    }
}

}  // namespace
