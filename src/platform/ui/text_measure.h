#pragma once
// How wide a text is drawn, which the pointer stage needs to put a text field's caret where
// it was clicked. The drawing backend provides it as a service; without one a click puts the
// caret at the end of the text.
#include <cstddef>
#include <string_view>

#include "platform/core/asset_names.h"

namespace platform {

class UITextField;

class TextMeasure {
public:
    // The width in pixels of the text drawn in that font at pixelSize pixels per em.
    virtual float width(std::string_view text, const FontRef& font, int pixelSize) = 0;

protected:
    ~TextMeasure() = default;
};

// The caret position (in characters) of the field whose drawn text comes nearest to `pixels`
// from the text's left edge, measured at pixelSize.
std::size_t caretNearest(TextMeasure& measure, const UITextField& field, float pixels, int pixelSize);

// How many pixels a focused field's text is moved left so that its caret stays in view: none
// while the text before the caret fits in `room` pixels, else just enough.
float caretScroll(TextMeasure& measure, const UITextField& field, float room, int pixelSize);

// The room a field of that width (canvas pixels) has for its text, in pixels at that scale:
// its width inside the padding, less the caret's own.
float textRoom(float fieldWidth, float scale);

}  // namespace platform
