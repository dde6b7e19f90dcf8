/*
 * Checks the data that drawable components hold for a renderer, without drawing anything. One test
 * reads every kind of widget from scene text and looks at the values the draw code would ask for.
 * The text field tests work on a bare field with no scene, where typing, deleting and the caret
 * all count whole UTF-8 characters, not bytes. The trail test moves an object frame by frame and
 * looks at the points its trail has kept.
 */
#include <gtest/gtest.h>

#include "platform/ui/render.h"
#include "platform/ui/ui.h"
#include "support/table_scene.h"

using platform::UITextField;
using testsupport::TableScene;

namespace {

TEST(DrawData, EveryWidgetLoadsItsFieldsFromASceneFile) {
    TableScene t;
    t.load(R"([
      {"name": "Arrow", "components": [{"type": "Renderer", "shape": "arrow", "size": [2, 1, 0],
          "material": "material/lamp-goal", "texture": "flag/12", "color": "#ff000080", "sortingOrder": 3}]},
      {"name": "Ball", "components": [{"type": "Trail", "emitting": false, "time": 0.8, "width": 0.2,
          "color": [1, 1, 0], "endColor": [1, 1, 0, 0]}]},
      {"name": "Label", "components": [{"type": "TextMesh", "text": "AI", "characterSize": 0.4, "fontSize": 64,
          "anchor": "upperLeft"}]},
      {"name": "Canvas", "components": [{"type": "Canvas", "sortingOrder": 1}], "children": [
        {"name": "Time", "transform": {"position": [960, 1040, 0]},
         "components": [{"type": "UIText", "text": "05 : 00", "fontSize": 48, "alignment": "right", "size": [300, 60]}]},
        {"name": "PowerBar", "components": [{"type": "UIImage", "texture": "ui/bar", "fillAmount": 0.6,
            "fillMethod": "horizontal", "size": [400, 30]}]},
        {"name": "Password", "components": [{"type": "UITextField", "placeholder": "Password", "isPassword": true,
            "characterLimit": 12}]}]}])");
    auto& arrow = t.get<platform::Renderer>("Arrow");
    EXPECT_EQ(arrow.renderShape(), platform::RenderShape::Arrow);
    EXPECT_EQ(arrow.material.ref.name, "material/lamp-goal");
    EXPECT_EQ(arrow.material.mainTexture.name, "flag/12");
    // The last two hex digits of `#ff000080` are the alpha: 0x80 is 128, so about 0.502.
    EXPECT_NEAR(arrow.material.color.a, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(arrow.sortingOrder, 3);
    EXPECT_FALSE(t.get<platform::Trail>("Ball").emitting);
    EXPECT_EQ(t.get<platform::TextMesh>("Label").anchor, "upperLeft");
    auto& time = t.get<platform::UIText>("Canvas/Time");
    EXPECT_EQ(time.text, "05 : 00");
    EXPECT_EQ(platform::textAlignmentOf(time.alignment), platform::TextAlignment::Right);
    auto& bar = t.get<platform::UIImage>("Canvas/PowerBar");
    EXPECT_EQ(bar.method(), platform::UIImage::FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(bar.drawnFraction(), 0.6f);
    // The field itself accepts a value above 1; the limit is applied when the drawn fraction is
    // asked for.
    bar.fillAmount = 1.7f;
    EXPECT_FLOAT_EQ(bar.drawnFraction(), 1);
    EXPECT_TRUE(t.get<UITextField>("Canvas/Password").isPassword);
}

TEST(DrawData, APasswordIsNeverShownInTheClear) {
    UITextField field;
    field.placeholder = "Password";
    field.isPassword = true;
    // With no text typed there is nothing to hide, so the placeholder is shown unmasked even in a
    // password field.
    EXPECT_EQ(field.displayText(), "Password");
    field.type("s3cr\xC3\xA9t");  // six characters, seven bytes
    EXPECT_EQ(field.text, "s3cr\xC3\xA9t");
    std::string six;
    // One mask for each character: masking by bytes would give seven, because the accented letter
    // takes two.
    for (int i = 0; i < 6; ++i) six += UITextField::kMask;
    EXPECT_EQ(field.displayText(), six);
    field.isPassword = false;
    EXPECT_EQ(field.displayText(), "s3cr\xC3\xA9t");
}

TEST(DrawData, TextFieldsTypeAndDeleteWholeCharacters) {
    UITextField field;
    field.characterLimit = 4;
    // A hex escape runs on through every hex digit that follows it, so the letter after one must
    // not be 0-9 or a-f; x is fine. The limit of 4 counts characters, so the two Chinese ones,
    // three bytes each, fit and xyz is dropped.
    field.type("ab\xE5\x8F\xB0\xE7\x81\xA3xyz");  // "ab台灣xyz"
    EXPECT_EQ(field.text, "ab\xE5\x8F\xB0\xE7\x81\xA3");
    field.backspace();
    EXPECT_EQ(field.text, "ab\xE5\x8F\xB0");
    // Three characters are left, so the last of these four calls meets an empty text and must do
    // nothing.
    field.backspace();
    field.backspace();
    field.backspace();
    field.backspace();
    EXPECT_EQ(field.text, "");
}

TEST(DrawData, TextFieldsTypeAndDeleteAtTheCaret) {
    UITextField field;
    field.characterLimit = 6;
    field.type("ab\xE5\x8F\xB0\xE7\x81\xA3");  // "ab台灣"
    EXPECT_EQ(field.caret(), 4u) << "typing leaves the caret at the end";
    field.placeCaret(2);
    field.type("x");
    EXPECT_EQ(field.text, "abx\xE5\x8F\xB0\xE7\x81\xA3");
    EXPECT_EQ(field.caret(), 3u);
    EXPECT_EQ(field.shownBeforeCaret(), "abx");
    field.moveCaret(1);
    field.backspace();  // the whole of 台, behind the caret
    EXPECT_EQ(field.text, "abx\xE7\x81\xA3");
    EXPECT_EQ(field.caret(), 3u);
    // The text holds four characters and the limit is six, so y and z go in at the caret and w
    // finds no room.
    field.type("yzw");
    EXPECT_EQ(field.text, "abxyz\xE7\x81\xA3") << "within the limit, the rest of the typing is dropped";
    field.placeCaret(0);
    field.backspace();
    EXPECT_EQ(field.text, "abxyz\xE7\x81\xA3") << "nothing before the caret";
    field.moveCaret(-3);
    EXPECT_EQ(field.caret(), 0u);
    field.moveCaret(99);
    EXPECT_EQ(field.caret(), 6u);

    // Changed from outside: the caret stays within the text, and follows it at the end.
    field.placeCaret(5);
    // The text is assigned directly, with no call that could move the caret, so caret() has to
    // answer for whatever text is there now: 5 becomes 2, the new length. A caret put at the end
    // stays at the end when the text grows.
    field.text = "ab";
    EXPECT_EQ(field.caret(), 2u);
    field.caretToEnd();
    field.text = "abcd";
    EXPECT_EQ(field.caret(), 4u);

    field.isPassword = true;
    field.placeCaret(1);
    EXPECT_EQ(field.shownBeforeCaret(), UITextField::kMask) << "a password is masked before the caret too";
    field.text.clear();
    field.placeholder = "Password";
    EXPECT_EQ(field.shownBeforeCaret(), "") << "the caret stands before the placeholder";
}

TEST(DrawData, ATrailKeepsRecentPointsAndLeavesNoStreakWhenSwitchedBackOn) {
    TableScene t;
    t.load(R"([{"name": "Ball", "components": [{"type": "Trail", "time": 0.11}]}])");
    auto& trail = t.get<platform::Trail>("Ball");
    platform::Transform& ball = t.object("Ball").transform();
    for (int i = 0; i < 20; ++i) {
        ball.setPosition({i * 0.1f, 0, -0.5f});
        t.steps(1);
    }
    // The kept points are 0, 0.02, 0.04, 0.06, 0.08 and 0.10 s old; the next would be 0.12 s old,
    // past the limit of 0.11.
    ASSERT_EQ(trail.points().size(), 6u) << "the last 0.11 s of 0.02 s frames";
    EXPECT_FLOAT_EQ(trail.points().back().position.x, 1.9f);
    trail.setEnabled(false);
    // Only two frames pass from here to the check, so the newest old points would still be young
    // enough to keep. They have to be dropped by the switching off and on, or the trail would join
    // x = 1.9 to x = -10.
    ball.setPosition({-10, 0, -0.5f});
    t.steps(1);
    trail.setEnabled(true);
    t.steps(1);
    ASSERT_EQ(trail.points().size(), 1u);
    EXPECT_FLOAT_EQ(trail.points()[0].position.x, -10);
}

}  // namespace
