/*
 * Runs small scenes through the engine frame by frame and checks what the display and animation
 * components leave behind: a camera's viewport, an object's scale, a text. Page registers the
 * components and supplies the display before a test loads its scene, then frames() steps the clock
 * at 1/60 s. The viewport and pulse checks are table-driven, each case carrying its input together
 * with the expected result, and single tests cover what happens when a size or scale is changed
 * from outside.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "frontend/app_info.h"
#include "frontend/register.h"
#include "platform/core/display.h"
#include "platform/ui/camera.h"
#include "platform/ui/ui.h"
#include "support/table_scene.h"

namespace {

using platform::Rect;
using platform::Vec2;
using platform::Vec3;
using testsupport::TableScene;

// The table scenes step 0.02 s frames; the animators are timed at the 1/60 s frame.
class Page : public TableScene {
public:
    // Registration and the display come before load(), since a scene can only name component types
    // the registry knows.
    Page() {
        Drovane::registerFrontendComponents(engine.registry(), engine.inspector());
        displayProvided = engine.services().provide(display);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0 / 60);
    }
    platform::Display display;
    // Declared after display, so it is destroyed first and does not outlast the object it refers
    // to.
    platform::Services::Provision displayProvided;
};

struct FitCase {
    Vec2 screen;
    Rect viewport;
};

class CameraFitter : public testing::TestWithParam<FitCase> {};

TEST_P(CameraFitter, KeepsSixteenByNineCentredWithBars) {
    Page p;
    p.display.screenSize = GetParam().screen;
    p.load(R"([{"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera"}, {"type": "AspectRatioCameraFitter"}]}])");
    p.frames(1);
    Rect got = p.get<platform::Camera>("Cam").rect, want = GetParam().viewport;
    EXPECT_NEAR(got.x, want.x, 1e-6f);
    EXPECT_NEAR(got.y, want.y, 1e-6f);
    EXPECT_NEAR(got.width, want.width, 1e-6f);
    EXPECT_NEAR(got.height, want.height, 1e-6f);
}

// At 2400x1080 a 16:9 picture is 1080 * 16 / 9 = 1920 wide, so width is 1920 / 2400 = 0.8 and x is
// (1 - 0.8) / 2 = 0.1. At 1080x2400 the height is 607.5 / 2400 = 0.253125 and y is half the rest.
INSTANTIATE_TEST_SUITE_P(Frontend, CameraFitter,
                         testing::Values(FitCase{{2400, 1080}, {0.1f, 0, 0.8f, 1}}, FitCase{{1024, 768}, {0, 0.125f, 1, 0.75f}},
                                         FitCase{{1920, 1080}, {0, 0, 1, 1}}, FitCase{{1080, 2400}, {0, 0.3734375f, 1, 0.253125f}}));

TEST(CameraFitterOnce, SetsTheViewportOnlyWhenTheScreenChanges) {
    Page p;
    p.display.screenSize = {2400, 1080};
    p.load(R"([{"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera"}, {"type": "AspectRatioCameraFitter"}]}])");
    auto& cam = p.get<platform::Camera>("Cam");
    p.frames(1);
    cam.rect = {0, 0, 0.5f, 0.5f};
    p.frames(5);
    EXPECT_EQ(cam.rect, (Rect{0, 0, 0.5f, 0.5f})) << "the same size again: left alone";
    p.display.screenSize = {1920, 1080};  // turned, resized
    p.frames(1);
    EXPECT_EQ(cam.rect, (Rect{0, 0, 1, 1}));
}

struct PulseCase {
    const char* animator;
    // Spliced in right after the type's closing quote, so a non-empty value must begin with a
    // comma.
    const char* fields;
    Vec3 scale;
    float peak;          // width at the top of a beat
    double riseSeconds;  // from the start of growing to the peak
    double period;       // from one peak to the next
};

class Pulse : public testing::TestWithParam<PulseCase> {};

TEST_P(Pulse, BeatsBetweenItsSizeAndItsPeakKeepingTheDepth) {
    const PulseCase& c = GetParam();
    Page p;
    p.load(std::string(R"([{"name": "Badge", "transform": {"scale": [)") + std::to_string(c.scale.x) + "," +
           std::to_string(c.scale.y) + "," + std::to_string(c.scale.z) + R"(]}, "components": [{"type": ")" + c.animator +
           "\"" + c.fields + "}]}]");
    platform::Transform& badge = p.object("Badge").transform();
    std::vector<double> peaks, rises;
    double lastRest = -1;
    float smallest = c.scale.x, largest = c.scale.x;
    for (int frame = 1; frame <= 60 * 5; ++frame) {
        float before = badge.localScale().x;
        p.frames(1);
        Vec3 s = badge.localScale();
        double now = frame / 60.0;
        ASSERT_FLOAT_EQ(s.y / c.scale.y, s.x / c.scale.x) << "width and height beat together";
        ASSERT_EQ(s.z, c.scale.z) << "the depth scale stays";
        smallest = std::min(smallest, s.x);
        largest = std::max(largest, s.x);
        if (s.x == c.scale.x) lastRest = now;
        // Growth seen in this frame started at the end of the one before, hence one frame is taken
        // off.
        if (before == c.scale.x && s.x > c.scale.x) rises.push_back(now - 1 / 60.0);
        if (s.x == c.peak && before != c.peak) peaks.push_back(now);
    }
    EXPECT_EQ(smallest, c.scale.x);
    EXPECT_EQ(largest, c.peak) << "each phase ends exactly on its size";
    ASSERT_GE(peaks.size(), 2u);
    EXPECT_NEAR(peaks[0] - rises[0], c.riseSeconds, 1.5 / 60);
    EXPECT_NEAR(peaks[1] - peaks[0], c.period, 2.5 / 60);
    EXPECT_GT(lastRest, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Frontend, Pulse,
    testing::Values(
        // 1 / 5.5 s up; 0.5 s down, 0.2 s rest, 0.1 s before the next rise
        PulseCase{"HeartBeatAnimationEffect", "", {2, 2, 1}, 2.4f, 11 / 60.0, 11 / 60.0 + 31 / 60.0 + 0.2 + 0.1},
        PulseCase{"HeartBeatAnimationEffect", R"(, "intensity": 1.5, "animSpeed": 2)", {1, 1, 1}, 1.5f, 6 / 60.0,
                  6 / 60.0 + 16 / 60.0 + 0.2 + 0.1},
        // 1 / 1.5 s up and down, 0.01 s rests
        PulseCase{"ScaleAnimator", "", {1, 1, 1}, 1.2f, 41 / 60.0, 2 * 41 / 60.0 + 0.02}),
    [](const auto& info) { return std::string(info.param.animator) + (info.index == 1 ? "Tuned" : ""); });

TEST(PulseStopped, AScaleChangedFromOutsideAtTheEndOfABeatEndsTheBeating) {
    Page p;
    p.load(R"([{"name": "Badge", "transform": {"scale": [2, 2, 1]}, "components": [{"type": "HeartBeatAnimationEffect"}]}])");
    platform::Transform& badge = p.object("Badge").transform();
    // Once the beat has shrunk back, something else makes the badge larger: the beat finds it
    // did not come back and beats no more. (Until its check, the shrink keeps writing its
    // own size, so the change is made again every frame the badge is back at 2.)
    bool peaked = false;
    // Waiting for the peak first keeps the starting size of 2 from being taken for the end of a
    // beat.
    for (int frame = 0; frame < 120; ++frame) {
        p.frames(1);
        peaked = peaked || badge.localScale().x == 2.4f;
        if (peaked && badge.localScale().x == 2) badge.setLocalScale({2.2f, 2.2f, 1});
    }
    ASSERT_TRUE(peaked);
    // Three more seconds would hold about three beats of one second (11 + 31 frames + 0.3 s), so
    // an unchanged 2.2 means the beating has ended.
    p.frames(180);
    EXPECT_EQ(badge.localScale().x, 2.2f);
}

TEST(APPidentifier, ShowsTheProductNameAndVersion) {
    Page p;
    p.load(R"([{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Version", "components": [{"type": "UIText", "text": "-"}, {"type": "APPidentifier", "identifiertext": "Canvas/Version"}]}]}])");
    p.frames(1);
    // Without these two, empty strings on both sides would satisfy the comparison below.
    EXPECT_FALSE(Drovane::productName().empty());
    EXPECT_FALSE(Drovane::versionText().empty());
    EXPECT_EQ(p.get<platform::UIText>("Canvas/Version").text, Drovane::productName() + "  " + Drovane::versionText());
}

}  // namespace
