/*
 * Draws a page of widgets into a framebuffer and reads single pixels back, and sends queued
 * pointer input to the same page to check clicks, held looks and focus. The fixture loads the
 * scene afresh for each test. Input takes effect when the engine steps, and a change to a widget
 * shows in the picture after the next draw, so a test changes something, steps if it used the
 * pointer, draws, and then reads pixels.
 */
#include <gtest/gtest.h>

#include "platform/draw/scene_renderer.h"
#include "platform/ui/pointer.h"
#include "platform/ui/ui.h"
#include "support/drawing.h"
#include "support/table_scene.h"

namespace {

using platform::Vec2;
using platform::draw::Framebuffer;

// The Go and Off buttons are both bound to this one operation, so a click that got through the
// disabled button would raise the same count.
class ClickCounter : public platform::Component {
public:
    int clicks = 0;
    void ops(platform::Ops& o) override {
        o.op("Count", [this] { ++clicks; });
    }
};

// A page of widgets on a 1920 × 1080 screen, where canvas pixels are screen pixels.
class CanvasPage : public testing::Test {
protected:
    void SetUp() override {
        // The type has to be registered before the load, because the scene text names it.
        t.engine.registry().add<ClickCounter>("ClickCounter");
        t.load(R"([
          {"name": "Counter", "components": [{"type": "ClickCounter"}]},
          {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Bar", "transform": {"position": [400, 540, 0]}, "components": [{"type": "UIImage",
                "texture": "white", "size": [400, 100], "fillAmount": 0.5, "fillMethod": "horizontal"}]},
            {"name": "Go", "transform": {"position": [1000, 540, 0]}, "components": [{"type": "UIButton",
                "size": [200, 100], "onClick": [{"object": "Counter", "op": "Count"}]}]},
            {"name": "Off", "transform": {"position": [1400, 540, 0]}, "components": [{"type": "UIButton",
                "interactable": false, "size": [200, 100], "onClick": [{"object": "Counter", "op": "Count"}]}]},
            {"name": "Secret", "transform": {"position": [960, 200, 0]}, "components": [{"type": "UITextField",
                "isPassword": true, "text": "hunter2", "color": "#000000", "size": [600, 80]}]}]}])");
    }
    // Hands out the one shared picture, which the next draw paints again; copy a pixel to compare
    // it across draws.
    const Framebuffer& draw() {
        renderer.draw(t.scene(), picture);
        return picture;
    }
    // A canvas point of this screen, in framebuffer rows.
    platform::draw::Pixel at(int x, int y) const { return picture.at(x, 1080 - y); }
    // The step makes the widgets react before this returns. A bare queuePointerMove does not step.
    void pointer(Vec2 canvas, bool down) {
        t.engine.input().queuePointer(canvas, down);
        t.steps(1);
    }
    int clicks() { return t.get<ClickCounter>("Counter").clicks; }

    testsupport::TableScene t;
    // the one picture the page names: plain white
    platform::draw::TextureSet textures{[](std::string_view name) {
        const std::uint8_t white[] = {255, 255, 255, 255};
        return name == "white" ? platform::draw::Texture::fromRgba(1, 1, white) : platform::draw::Texture{};
    }};
    // Declared after textures because members are built in declaration order and this one is built
    // from it.
    platform::draw::SceneRenderer renderer{textures, drawtest::fonts()};
    Framebuffer picture;
};

TEST_F(CanvasPage, AnImageFillsFromTheLeftAsFarAsItsAmount) {
    draw();
    // The bar is 400 wide about x 400, so it spans 200 to 600 and half of it ends at 400: 260 is
    // filled, 540 is not.
    EXPECT_TRUE(drawtest::near(drawtest::rgb(at(260, 540)), {255, 255, 255}, 2));
    EXPECT_TRUE(drawtest::black(at(540, 540)));
    t.get<platform::UIImage>("Canvas/Bar").fillAmount = 1;
    draw();
    EXPECT_FALSE(drawtest::black(at(540, 540)));
}

TEST_F(CanvasPage, ButtonsLookPressedWhileHeldAndGreyWhenTheyCannotBePressed) {
    draw();
    drawtest::Rgb up = drawtest::rgb(at(1000, 540)), off = drawtest::rgb(at(1400, 540));
    EXPECT_GT(up.b - up.r, 60) << "a button face is coloured";
    EXPECT_LT(off.b - off.r, (up.b - up.r) / 2) << "a button that cannot be pressed is greyed";
    pointer({1000, 540}, true);
    draw();
    drawtest::Rgb held = drawtest::rgb(at(1000, 540));
    EXPECT_LT(held.r + held.g + held.b, up.r + up.g + up.b - 40) << "a held button is darker";
    // moving off the button while holding shows it up again
    t.engine.input().queuePointerMove({1000, 900});
    // The pointer is still down here, so the button's look changes because of where the pointer
    // is, not because of a release.
    t.steps(1);
    draw();
    EXPECT_TRUE(drawtest::near(drawtest::rgb(at(1000, 540)), up, 2));
}

TEST_F(CanvasPage, AClickIsAPressAndAReleaseOnTheSameButton) {
    struct Case {
        const char* what;
        Vec2 press, release;
        int clicks;
    };
    // Go covers x 900 to 1100 and y 490 to 590, so (1010, 560) is still on it and (1000, 900) is
    // well off it.
    const Case cases[] = {{"on the button", {1000, 540}, {1010, 560}, 1},
                          {"dragged off before release", {1000, 540}, {1000, 900}, 0},
                          {"pressed elsewhere, released on it", {600, 900}, {1000, 540}, 0},
                          {"a button that cannot be pressed", {1400, 540}, {1400, 540}, 0}};
    for (const Case& c : cases) {
        // The counter runs on through the cases, so each one is judged by the difference.
        int before = clicks();
        pointer(c.press, true);
        t.engine.input().queuePointerMove(c.release);
        pointer(c.release, false);
        EXPECT_EQ(clicks() - before, c.clicks) << c.what;
    }
}

TEST_F(CanvasPage, APasswordFieldShowsOneMarkPerCharacterAndNeverTheText) {
    auto fieldPixels = [&] {
        draw();
        std::vector<platform::draw::Pixel> out;
        // The field spans x 660 to 1260 and y 160 to 240; this samples it from 10 pixels inside
        // its edges.
        for (int y = 170; y < 230; ++y)
            for (int x = 670; x < 1250; ++x) out.push_back(at(x, y));
        return out;
    };
    auto& field = t.get<platform::UITextField>("Canvas/Secret");
    auto hunter = fieldPixels();
    // Seven characters, as many as in "hunter2".
    field.text = "abcdefg";
    EXPECT_EQ(fieldPixels(), hunter) << "two passwords of one length look alike";
    // With the marks off the letters must change the sampled pixels, which proves that the
    // equality above did not compare two blank areas.
    field.isPassword = false;
    EXPECT_NE(fieldPixels(), hunter);
}

TEST_F(CanvasPage, TheFieldPressedLastHasTheFocus) {
    auto& field = t.get<platform::UITextField>("Canvas/Secret");
    EXPECT_EQ(platform::focusedField(t.scene()), nullptr) << "no field has the focus yet";
    pointer({960, 200}, true);
    pointer({960, 200}, false);
    EXPECT_EQ(platform::focusedField(t.scene()), &field);
    // No widget lies at this point, so the press takes the focus away.
    pointer({600, 900}, true);
    pointer({600, 900}, false);
    EXPECT_EQ(platform::focusedField(t.scene()), nullptr);
}

}  // namespace
