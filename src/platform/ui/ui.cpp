#include "platform/ui/ui.h"

#include <algorithm>

#include "platform/core/object.h"

namespace platform {

namespace {
bool continuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t characterCount(const std::string& s) {
    return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return !continuationByte(c); }));
}
}  // namespace

void Canvas::describe(Fields& f) { f.field("sortingOrder", sortingOrder); }

TextAlignment textAlignmentOf(const std::string& name) {
    if (name == "left") return TextAlignment::Left;
    if (name == "right") return TextAlignment::Right;
    return TextAlignment::Center;
}

void UIText::describe(Fields& f) {
    f.field("text", text);
    f.field("font", font);
    f.field("fontSize", fontSize);
    f.field("color", color);
    f.field("alignment", alignment);
    f.field("size", size);
}

void UIImage::describe(Fields& f) {
    f.field("texture", texture);
    f.field("color", color);
    f.field("size", size);
    f.field("fillAmount", fillAmount);
    f.field("fillMethod", fillMethod);
}

UIImage::FillMethod UIImage::method() const {
    if (fillMethod == "horizontal") return FillMethod::Horizontal;
    if (fillMethod == "radial") return FillMethod::Radial;
    return FillMethod::None;
}

float UIImage::drawnFraction() const { return method() == FillMethod::None ? 1 : clamp(fillAmount, 0, 1); }

void UITextField::describe(Fields& f) {
    f.field("text", text);
    f.field("placeholder", placeholder);
    f.field("isPassword", isPassword);
    f.field("font", font);
    f.field("fontSize", fontSize);
    f.field("color", color);
    f.field("size", size);
    f.field("characterLimit", characterLimit);
    f.field("submit", submit);
}

std::string UITextField::displayText() const {
    if (text.empty()) return placeholder;
    if (!isPassword) return text;
    std::string masked;
    for (std::size_t i = characterCount(text); i > 0; --i) masked += kMask;
    return masked;
}

void UITextField::type(const std::string& characters) {
    for (std::size_t i = 0; i < characters.size();) {
        std::size_t end = i + 1;
        while (end < characters.size() && continuationByte(characters[end])) ++end;
        if (characterLimit > 0 && characterCount(text) >= static_cast<std::size_t>(characterLimit)) return;
        text.append(characters, i, end - i);
        i = end;
    }
}

void UITextField::backspace() {
    while (!text.empty()) {
        char last = text.back();
        text.pop_back();
        if (!continuationByte(last)) return;
    }
}

}  // namespace platform
