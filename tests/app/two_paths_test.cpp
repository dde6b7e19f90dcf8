// The GPU path draws the picture the software renderer draws: every scene of the game, the
// match tables' pages and their play, in both languages and at two screen sizes, and every
// shape and widget the draw list has.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/drawn_table.h"
#include "app/game_look.h"
#include "platform/ui/pointer.h"
#include "platform/ui/ui.h"
#include "support/table_scene.h"
#include "two_paths.h"

namespace {

using drawtest::DrawnTable;
using platform::GameObject;
using platform::Vec2;

// How close the pictures must be: the mean difference per channel over the whole picture
// (out of 255), and the largest patch of differing pixels.
struct Tolerance {
    double mean;
    int patch;
};
// Through OpenGL the GPU path smooths and samples as the software renderer does: a few
// pixels of a glyph or an edge may differ.
constexpr Tolerance kThroughGl{1.5, 12};
// SDL's own software backend puts every vertex on a whole pixel, every texture coordinate on
// a whole texel and takes the nearest texel, so the edge of a stretched picture may land a
// few pixels away: its pictures are compared at a quarter of their size by their mean
// difference alone, which catches a picture gone wrong as a whole (nothing drawn, the wrong
// blending, a texture missing); the close comparison is the one through OpenGL.
constexpr int kCoarse = 4;
constexpr double kThroughSdlSoftware = 6;

std::string kept(const char* which, const platform::draw::Framebuffer& f) {
    std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    std::filesystem::path p = std::filesystem::path(testing::TempDir()) / ("two-paths-" + name + "-" + which + ".png");
    if (auto saved = platform::draw::savePng(f, p.string()); !saved) return "(not kept: " + saved.error() + ")";
    return p.string();
}

void expectClose(const drawtest::Difference& d, const Tolerance& t, const char* path,
                 const platform::draw::Framebuffer& software, const platform::draw::Framebuffer& gpu) {
    const bool close = d.largestRegion <= t.patch && std::max({d.mean[0], d.mean[1], d.mean[2]}) <= t.mean;
    EXPECT_TRUE(close) << path << ": mean difference " << d.mean[0] << " " << d.mean[1] << " " << d.mean[2]
                       << ", largest patch " << d.largestRegion << " from " << d.regionX << "," << d.regionY
                       << "; pictures in " << (close ? "" : kept("software", software) + " and " + kept(path, gpu));
}

// throughSdlSoftware: also through SDL's software backend, whose coarse picture of a screen
// full of glyph edges says little.
void expectSamePicture(platform::Scene& scene, platform::draw::SceneRenderer& renderer, Vec2 screen,
                       bool throughSdlSoftware = true) {
    const int w = static_cast<int>(screen.x), h = static_cast<int>(screen.y);
    platform::draw::Framebuffer software;
    renderer.draw(scene, software);

    if (throughSdlSoftware) {
        platform::draw::Framebuffer sdlSoftware = drawtest::drawnOnGpu(scene, renderer, w, h);
        expectClose(drawtest::compare(drawtest::shrunk(software, kCoarse), drawtest::shrunk(sdlSoftware, kCoarse), 1),
                    {kThroughSdlSoftware, std::numeric_limits<int>::max()}, "sdl-software", software, sdlSoftware);
    }

    std::optional<platform::draw::Framebuffer> gl = drawtest::drawnOnGl(scene, renderer, w, h);
    if (!gl) {
        // CI installs Mesa, so there the comparison through OpenGL always runs
        EXPECT_FALSE(std::getenv("CI")) << "no OpenGL renderer on SDL's offscreen video driver: " << SDL_GetError();
        return;
    }
    expectClose(drawtest::compare(software, *gl, 1), kThroughGl, "opengl", software, *gl);
}

std::vector<std::string> sceneIds() {
    std::vector<std::string> ids;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(TABLEFOOTBALL_SOURCE_DIR) / "scenes")) {
        std::string name = entry.path().filename().string();
        if (name.ends_with(".scene.json"))
            ids.push_back(name.substr(0, name.size() - std::string(".scene.json").size()));
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

struct SceneCase {
    std::string scene;
    Vec2 screen;
    bool chinese;
};

std::string nameOf(const SceneCase& c) {
    return c.scene + std::to_string(static_cast<int>(c.screen.x)) + (c.chinese ? "Chinese" : "English");
}
void PrintTo(const SceneCase& c, std::ostream* os) { *os << nameOf(c); }

std::vector<SceneCase> everyScene() {
    std::vector<SceneCase> cases;
    for (const std::string& id : sceneIds()) {
        cases.push_back({id, {1280, 720}, false});
        cases.push_back({id, {1920, 1080}, true});
    }
    return cases;
}

class TwoPathsScene : public testing::TestWithParam<SceneCase> {};

TEST_P(TwoPathsScene, DrawsTheSamePictureAsItOpens) {
    const SceneCase& c = GetParam();
    DrawnTable t(c.screen, c.chinese);
    ASSERT_TRUE(t.load(c.scene)) << t.lastError;
    t.seconds(1);
    expectSamePicture(t.scene(), t.renderer, c.screen);
}

INSTANTIATE_TEST_SUITE_P(Draw, TwoPathsScene, testing::ValuesIn(everyScene()),
                         [](const testing::TestParamInfo<SceneCase>& info) { return nameOf(info.param); });

// The match tables in play and with each of their pages open.
struct TableCase {
    std::string scene;
    std::string page;  // empty: play, with the ball rolling and the aiming aids shown
    bool chinese;
};

std::string nameOf(const TableCase& c) {
    return c.scene + (c.page.empty() ? "Play" : c.page) + (c.chinese ? "Chinese" : "");
}
void PrintTo(const TableCase& c, std::ostream* os) { *os << nameOf(c); }

void showRenderers(GameObject& o) {
    if (auto* r = o.getComponent<platform::Renderer>()) r->setEnabled(true);
    for (platform::Transform* child : o.transform().children()) showRenderers(child->gameObject());
}

class TwoPathsTable : public testing::TestWithParam<TableCase> {
protected:
    void SetUp() override {
        if (!drawtest::sceneExists(GetParam().scene)) GTEST_SKIP() << "no scene " << GetParam().scene << " yet";
    }
};

TEST_P(TwoPathsTable, DrawsTheSamePicture) {
    const TableCase& c = GetParam();
    DrawnTable t({1280, 720}, c.chinese);
    t.open(c.scene);
    t.seconds(2);
    if (c.page.empty()) {
        t.putBall({1.5f, -0.5f, -0.5f});
        t.scene().findWithTag("ball")->getComponent<platform::RigidBody>()->setVelocity({9, 4, 0});
        for (const char* aid : {"helperArrow", "shootCircle", "aimArrow"})
            if (GameObject* o = t.scene().findWithTag(aid)) showRenderers(*o);
        t.frames(12);
    } else {
        GameObject* page = t.scene().findPath(c.page);
        ASSERT_TRUE(page) << c.page;
        page->setActive(true);
        t.frames(1);
    }
    expectSamePicture(t.scene(), t.renderer, {1280, 720});
}

std::vector<TableCase> everyTablePage() {
    std::vector<TableCase> cases;
    for (const char* scene : {"Game", "Penalty"})
        for (const char* page : {"", "GameStatusPlane", "PausePlane", "FormationPlane"})
            for (bool chinese : {false, true}) cases.push_back({scene, page, chinese});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Draw, TwoPathsTable, testing::ValuesIn(everyTablePage()),
                         [](const testing::TestParamInfo<TableCase>& info) { return nameOf(info.param); });

// Every shape the world pass has, turned, stretched, mirrored and see-through, and every
// widget of a canvas, pressed, greyed and focused.
TEST(TwoPaths, DrawEveryShapeAndWidgetAlike) {
    testsupport::TableScene t;
    t.engine.setCatalog(&drawtest::look().catalog);
    auto shape = [](const std::string& name, const std::string& transform, const std::string& fields) {
        return R"({"name": ")" + name + R"(", "transform": )" + transform +
               R"(, "components": [{"type": "Renderer", )" + fields + "}]}";
    };
    t.load(
        "[" + std::string(R"({"name": "Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
              "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 5, "backgroundColor": "#203040"}]},)") +
        shape("Pitch", R"({"position": [0, 0, 2]})", R"("size": [17, 9.5, 0], "texture": "pitch/1")") + "," +
        shape("Disc", R"({"position": [-6, 2.5, 0], "rotation": [0, 0, 30]})",
              R"("shape": "disc", "size": [2.4, 1.6, 0], "color": "#e03020")") +
        "," +
        shape("Flag", R"({"position": [-3, 2.5, 0], "rotation": [0, 0, -20]})",
              R"("shape": "disc", "size": [2, 2, 0], "texture": "flag/3")") +
        "," +
        shape("Ring", R"({"position": [0, 2.5, 0]})",
              R"("shape": "ring", "size": [2.2, 2.2, 0], "color": "#ffd84080")") +
        "," +
        shape("Arrow", R"({"position": [3.5, 2.5, 0], "rotation": [0, 0, 35]})",
              R"("shape": "arrow", "size": [3, 1.2, 0], "color": "#ffffff")") +
        "," +
        shape("Mirrored", R"({"position": [6.5, 2.5, 0], "scale": [-1, 1, 1]})",
              R"("size": [2, 1.4, 0], "texture": "flag/7", "color": "#ffffffc0")") +
        "," +
        shape("Ball", R"({"position": [-1.5, -2.6, 0], "rotation": [40, 25, 70]})",
              R"("shape": "sphere", "size": [2.2, 2.2, 0], "texture": "ball/map")") +
        "," +
        shape("Plain", R"({"position": [1.5, -2.6, 0]})",
              R"("shape": "sphere", "size": [1.4, 1.4, 0], "color": "#d04040")") +
        "," +
        shape("Small", R"({"position": [-6, -1, 0], "rotation": [0, 0, 45]})",
              R"("shape": "disc", "size": [0.3, 0.3, 0], "color": "#ffffff")") +
        "," +
        shape("Thin", R"({"position": [-4, -1, 0], "rotation": [0, 0, 10]})",
              R"("size": [3, 0.05, 0], "color": "#ffffff")") +
        "," +
        R"({"name": "Label", "transform": {"position": [0, -1, 0]}, "components": [{"type": "TextMesh", "text": "Table 台", "characterSize": 0.8, "color": "#ffffff"}]},
              {"name": "Trail", "transform": {"position": [4, -1, 0]}, "components": [{"type": "Trail", "time": 5, "width": 0.6, "color": "#40c0ff"}]},
              {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                {"name": "Bar", "transform": {"position": [300, 200, 0]}, "components": [{"type": "UIImage",
                    "texture": "white", "color": "#30d060", "size": [400, 60], "fillAmount": 0.63, "fillMethod": "horizontal"}]},
                {"name": "Clock", "transform": {"position": [700, 200, 0]}, "components": [{"type": "UIImage",
                    "texture": "flag/5", "size": [160, 160], "fillAmount": 0.37, "fillMethod": "radial"}]},
                {"name": "Go", "transform": {"position": [1000, 200, 0]}, "components": [{"type": "UIButton", "size": [220, 90]},
                    {"type": "UIText", "text": "Go 出發", "fontSize": 40, "color": "#ffffff", "size": [220, 90]}]},
                {"name": "Off", "transform": {"position": [1300, 200, 0]}, "components": [{"type": "UIButton",
                    "interactable": false, "size": [220, 90]}]},
                {"name": "Name", "transform": {"position": [1650, 200, 0]}, "components": [{"type": "UITextField",
                    "placeholder": "name", "text": "Mei 美", "color": "#000000", "size": [420, 80]}]},
                {"name": "Note", "transform": {"position": [960, 80, 0]}, "components": [{"type": "UIText", "alignment": "left",
                    "text": "A long line of words that wraps onto a second line inside its box", "fontSize": 30,
                    "color": "#ffe0a0c0", "size": [700, 100]}]}]})" +
        "]");
    platform::Display display{{1280, 720}};
    const auto shown = t.engine.services().provide(display);
    // the trail drawn across the table as the object moves
    GameObject& trail = *t.scene().findPath("Trail");
    for (int i = 0; i < 20; ++i) {
        trail.transform().setPosition({4 + 0.15f * i, -1 - 0.4f * std::sin(0.3f * i), 0});
        t.steps(1);
    }
    // the button held down and the field typed into
    t.engine.input().queuePointer({1000 * 1280 / 1920.0f, 200 * 720 / 1080.0f}, true);
    t.steps(1);
    platform::draw::SceneRenderer renderer(drawtest::look().textures, drawtest::look().text);
    expectSamePicture(t.scene(), renderer, {1280, 720});
}

// More texts in one frame than the GPU path's text atlas holds: it is emptied and filled again
// part way through the frame, and every text still shows.
TEST(TwoPaths, DrawMoreTextsThanTheAtlasHolds) {
    testsupport::TableScene t;
    t.engine.setCatalog(&drawtest::look().catalog);
    std::string texts;
    for (int i = 0; i < 160; ++i) {
        texts += std::string(i ? "," : "") + R"({"name": "T)" + std::to_string(i) +
                 R"(", "transform": {"position": [)" + std::to_string(120 + (i % 16) * 112) + ", " +
                 std::to_string(80 + (i / 16) * 100) + R"(, 0]}, "components": [{"type": "UIText", "text": "W)" +
                 std::to_string(1000 + i) + R"(", "fontSize": 110, "color": "#ffffffa0", "size": [480, 200]}]})";
    }
    t.load(R"([{"name": "Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
              "components": [{"type": "Camera", "orthographic": true, "backgroundColor": "#102030"}]},
              {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
           texts + "]}]");
    platform::Display display{{1920, 1080}};
    const auto shown = t.engine.services().provide(display);
    t.steps(1);
    platform::draw::SceneRenderer renderer(drawtest::look().textures, drawtest::look().text);
    expectSamePicture(t.scene(), renderer, {1920, 1080}, false);
}

}  // namespace
