/*
 * Checks the conversions between screen pixels and world points on small scenes loaded from JSON
 * text. A helper writes the text of one camera object, each test loads it into a table scene of
 * its own, and the camera found there is asked for points, rays and its pixel rectangle. A screen
 * point's z is its depth in front of the camera, so a pixel together with a depth names a single
 * world point and the conversion can be undone.
 */
#include <gtest/gtest.h>

#include "platform/core/display.h"
#include "platform/ui/camera.h"
#include "support/table_scene.h"

using platform::Camera;
using platform::Vec3;
using testsupport::TableScene;

namespace {

// `fields` is pasted straight after the type entry, so it must be empty or begin with a comma, as
// in `, "orthographicSize": 9`; otherwise the text is not valid JSON.
std::string camera(const std::string& name, const std::string& transform, const std::string& fields,
                   const std::string& tag = "MainCamera", bool active = true) {
    return R"({"name": ")" + name + R"(", "tag": ")" + tag + R"(", "active": )" + (active ? "true" : "false") +
           R"(, "transform": )" + transform + R"(, "components": [{"type": "Camera")" + fields + "}]}";
}

void expectNear(Vec3 a, Vec3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

struct PointCase {
    const char* name;
    const char* fields;
    Vec3 screen;
    Vec3 world;
};

class ScreenToWorld : public ::testing::TestWithParam<PointCase> {};

// The table camera stands at z = -10 looking toward +z: x right, y up, origin bottom left.
TEST_P(ScreenToWorld, MapsPixelsOntoTheTable) {
    const PointCase c = GetParam();
    TableScene t;
    t.load("[" + camera("Cam", R"({"position": [0, 0, -10]})", c.fields) + "]");
    Camera& cam = t.get<Camera>("Cam");
    expectNear(cam.screenToWorldPoint(c.screen), c.world);
    // Here the tolerance for x and y is in pixels: at 108 pixels to the unit, 0.05 is less than
    // 0.0005 of a unit.
    expectNear(cam.worldToScreenPoint(c.world), c.screen, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Points, ScreenToWorld,
    ::testing::Values(PointCase{"centre", "", {960, 540, 10}, {0, 0, 0}},
                      PointCase{"bottomLeft", "", {0, 0, 10}, {-5 * 16 / 9.0f, -5, 0}},
                      PointCase{"topRightOnTheTablePlane", "", {1920, 1080, 9.5f}, {5 * 16 / 9.0f, 5, -0.5f}},
                      PointCase{"widerView", R"(, "orthographicSize": 9)", {960, 0, 10}, {0, -9, 0}},
                      PointCase{"perspectiveTop", R"(, "orthographic": false, "fieldOfView": 60)", {960, 1080, 10},
                                {0, 5.7735f, 0}},
                      PointCase{"perspectiveFarther", R"(, "orthographic": false, "fieldOfView": 60)",
                                {1920, 540, 20}, {20 * 0.57735f * 16 / 9.0f, 0, 10}},
                      PointCase{"viewportRect", R"(, "rectX": 0.25, "rectWidth": 0.5)", {480, 0, 10},
                                {-5 * 960 / 1080.0f, -5, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Camera, ScreenAndWorldRoundTripForAnyCamera) {
    const std::vector<std::pair<std::string, std::string>> cameras{
        {R"({"position": [0, 0, -10]})", ""},
        {R"({"position": [2, -1, -12], "rotation": [25, 0, 0]})", R"(, "orthographic": false, "fieldOfView": 40)"},
        {R"({"position": [0, 0, -10], "rotation": [0, 0, 30]})", R"(, "rectX": 0.1, "rectY": 0.2, "rectWidth": 0.6)"},
        {R"({"position": [0, 3, -20], "rotation": [-15, 10, 0]})",
         R"(, "orthographic": false, "rectY": 0.1, "rectHeight": 0.8)"},
    };
    // Some of these pixels lie outside a camera's viewport: with rectX 0.1 it starts at pixel 192,
    // yet (0, 0) must still convert and come back unclamped.
    const std::vector<Vec3> screens{{0, 0, 1}, {960, 540, 10}, {1700, 200, 19.5f}, {100, 1000, 33}};
    for (auto& [transform, fields] : cameras) {
        TableScene t;
        t.load("[" + camera("Cam", transform, fields) + "]");
        Camera& cam = t.get<Camera>("Cam");
        for (Vec3 s : screens) {
            SCOPED_TRACE(transform + fields);
            Vec3 w = cam.screenToWorldPoint(s);
            expectNear(cam.worldToScreenPoint(w), s, 0.05f);
            // The ray through the pixel passes through every world point of it.
            platform::Ray ray = cam.screenPointToRay({s.x, s.y});
            EXPECT_NEAR(ray.direction.length(), 1, 1e-5f);
            Vec3 toPoint = w - ray.origin;
            float along = Vec3::dot(toPoint, ray.direction);
            expectNear(ray.point(along), w, 2e-3f);
            // The ray starts on the near clip plane, not at the camera's position, so its origin
            // projects back to the same pixel at that depth.
            expectNear(cam.worldToScreenPoint(ray.origin), {s.x, s.y, cam.nearClipPlane}, 0.05f);
        }
    }
}

TEST(Camera, ViewportFollowsTheDisplaySize) {
    TableScene t;
    t.load("[" + camera("Cam", R"({"position": [0, 0, -10]})", R"(, "rectX": 0.125, "rectWidth": 0.75)") + "]");
    Camera& cam = t.get<Camera>("Cam");
    EXPECT_EQ(cam.pixelRect(), (platform::Rect{240, 0, 1440, 1080})) << "without a display: 1920 x 1080";
    platform::Display display{{1280, 720}};
    const auto shown = t.engine.services().provide(display);
    EXPECT_EQ(cam.pixelRect(), (platform::Rect{160, 0, 960, 720}));
    expectNear(cam.screenToWorldPoint({640, 360, 10}), {0, 0, 0});
    expectNear(cam.screenToWorldPoint({160, 720, 10}), {-5 * 960 / 720.0f, 5, 0});
    // The corner is clamped first to (1, 0), which is pixel 1280; no width is left there, while
    // the height of 5 is cut to the full 720.
    cam.rect = {2, -1, 5, 5};
    EXPECT_EQ(cam.pixelRect(), (platform::Rect{1280, 0, 0, 720})) << "clamped to the screen";
}

TEST(Camera, MainIsTheFirstActiveEnabledCameraTaggedSo) {
    TableScene t;
    // The inactive camera comes first and carries the right tag, so it is passed over only for
    // being inactive, and is found once switched on.
    t.load("[" + camera("Hidden", R"({"position": [0, 0, -10]})", "", "MainCamera", false) + "," +
           camera("Other", R"({"position": [0, 0, -10]})", "", "Untagged") + "," +
           camera("Main", R"({"position": [0, 0, -10]})", "") + "]");
    EXPECT_EQ(Camera::main(t.scene()), &t.get<Camera>("Main"));
    t.get<Camera>("Main").setEnabled(false);
    EXPECT_EQ(Camera::main(t.scene()), nullptr);
    t.object("Hidden").setActive(true);
    EXPECT_EQ(Camera::main(t.scene()), &t.get<Camera>("Hidden"));
}

}  // namespace
