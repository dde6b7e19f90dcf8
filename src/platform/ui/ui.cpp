#include "platform/ui/ui.h"

#include <algorithm>

#include "platform/core/object.h"

namespace platform {

namespace {
bool continuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t characterCount(const std::string& s) {
    return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return !continuationByte(c); }));
}

// Where the character after the first `characters` starts, in bytes (the size past the end).
std::size_t byteOffset(const std::string& s, std::size_t characters) {
    std::size_t i = 0;
    for (; i < s.size(); ++i)
        if (!continuationByte(s[i]) && characters-- == 0) return i;
    return i;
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
    const std::size_t start = caret();
    std::size_t at = byteOffset(text, start);
    std::size_t count = characterCount(text), typed = 0;
    for (std::size_t i = 0; i < characters.size();) {
        std::size_t end = i + 1;
        while (end < characters.size() && continuationByte(characters[end])) ++end;
        if (characterLimit > 0 && count >= static_cast<std::size_t>(characterLimit)) break;
        text.insert(at, characters, i, end - i);
        at += end - i;
        ++count;
        ++typed;
        i = end;
    }
    if (caret_ != kAtEnd) caret_ = start + typed;
}

void UITextField::backspace() {
    const std::size_t before = caret();
    if (before == 0) return;
    const std::size_t from = byteOffset(text, before - 1);
    text.erase(from, byteOffset(text, before) - from);
    if (caret_ != kAtEnd) caret_ = before - 1;
}

std::size_t UITextField::caret() const { return std::min(caret_, characterCount(text)); }

void UITextField::placeCaret(std::size_t characters) {
    caret_ = characters >= characterCount(text) ? kAtEnd : characters;
}

void UITextField::moveCaret(int characters) {
    const std::size_t at = caret();
    placeCaret(characters < 0 ? at - std::min<std::size_t>(at, static_cast<std::size_t>(-static_cast<long long>(characters)))
                              : at + static_cast<std::size_t>(characters));
}

std::string UITextField::shownBeforeCaret() const {
    if (text.empty()) return {};
    const std::size_t before = caret();
    if (!isPassword) return text.substr(0, byteOffset(text, before));
    std::string masked;
    for (std::size_t i = before; i > 0; --i) masked += kMask;
    return masked;
}

}  // namespace platform
