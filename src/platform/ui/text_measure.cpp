#include "platform/ui/text_measure.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ui/ui.h"

namespace platform {

std::size_t caretNearest(TextMeasure& measure, const UITextField& field, float pixels, int pixelSize) {
    if (field.text.empty()) return 0;
    // The drawn text (a password's masks), cut before each character in turn.
    const std::string shown = field.displayText();
    std::size_t best = 0, characters = 0;
    float bestDistance = std::fabs(pixels);
    for (std::size_t i = 1; i <= shown.size(); ++i) {
        if (i < shown.size() && (static_cast<unsigned char>(shown[i]) & 0xC0) == 0x80) continue;
        ++characters;
        const float distance = std::fabs(measure.width(std::string_view(shown).substr(0, i), field.font, pixelSize) - pixels);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = characters;
        }
    }
    return best;
}

float caretScroll(TextMeasure& measure, const UITextField& field, float room, int pixelSize) {
    return std::max(0.0f, measure.width(field.shownBeforeCaret(), field.font, pixelSize) - room);
}

float textRoom(float fieldWidth, float scale) {
    constexpr float kCaretWidth = 6;  // the bar and the gap before it, canvas pixels
    return (std::fabs(fieldWidth) - 2 * UITextField::kPadding - kCaretWidth) * scale;
}

}  // namespace platform
