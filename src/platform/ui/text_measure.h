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

}  // namespace platform
