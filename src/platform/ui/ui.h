#pragma once
// Widgets on the UI canvas: plain data that the drawing backend reads. A Canvas object is
// the root of the UI; positions of the objects below it are canvas pixels of a 1920 × 1080
// picture with the origin at the bottom left, fitted into the 16:9 viewport (ui_layout.h).
// Widgets are centred on their object's position and drawn in scene order; a canvas at the
// top of the scene is drawn over the world, one hung under a world object is drawn among
// the world objects at that object's distance. (UIButton is in ui_button.h.)
#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/asset_names.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform {

inline constexpr Vec2 kCanvasReferenceSize{1920, 1080};

class Canvas final : public Component {
public:
    int sortingOrder = 0;  // canvases draw in increasing order
    void describe(Fields& f) override;
};

enum class TextAlignment { Left, Center, Right };

// "left", "center", "right"; anything else is centred.
TextAlignment textAlignmentOf(const std::string& name);

class UIText final : public Component {
public:
    std::string text;
    FontRef font;
    int fontSize = 36;          // canvas pixels
    Color color;
    std::string alignment = "center";
    Vec3 size{400, 80, 0};      // the text's box, canvas pixels

    void describe(Fields& f) override;
};

class UIImage final : public Component {
public:
    enum class FillMethod { None, Horizontal, Radial };

    TextureRef texture;
    Color color;
    Vec3 size{100, 100, 0};     // canvas pixels
    float fillAmount = 1;       // 0 .. 1 of the image drawn
    std::string fillMethod = "none";  // "none", "horizontal" (from the left), "radial" (clockwise from the top)

    void describe(Fields& f) override;
    FillMethod method() const;
    // fillAmount clamped to [0, 1]; 1 when the image does not fill.
    float drawnFraction() const;
};

class UITextField final : public Component {
public:
    std::string text;
    std::string placeholder;    // shown while text is empty
    bool isPassword = false;
    FontRef font;
    int fontSize = 36;
    Color color;
    Vec3 size{600, 80, 0};
    int characterLimit = 0;     // 0: no limit
    // Return in the field clicks the first of these buttons that is shown and can be pressed:
    // the form's own button (signing in, sending), or the one that stands in for it.
    std::vector<GameObject*> submit;

    void describe(Fields& f) override;
    // What may be drawn: the placeholder when empty, one mask character per character of a
    // password, else the text. A password is never drawn in the clear.
    std::string displayText() const;
    static constexpr const char* kMask = "\xE2\x80\xA2";  // a bullet
    static constexpr float kPadding = 14;  // canvas pixels between the field's edge and its text
    // Typing: inserts at the caret within the limit (counted in characters, not bytes), and
    // deletes the character before it.
    void type(const std::string& characters);
    void backspace();
    // The caret, counted in characters from the start; at the end of the text until it is
    // put elsewhere, and kept within the text when the text is changed from outside.
    std::size_t caret() const;
    void placeCaret(std::size_t characters);
    void caretToEnd() { caret_ = kAtEnd; }
    void moveCaret(int characters);
    // What is drawn before the caret (nothing while the placeholder shows).
    std::string shownBeforeCaret() const;

private:
    static constexpr std::size_t kAtEnd = static_cast<std::size_t>(-1);
    std::size_t caret_ = kAtEnd;
};

}  // namespace platform
