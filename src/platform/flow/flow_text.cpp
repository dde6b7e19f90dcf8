/*
 * Gives access to the text a widget holds, and checks and expands format texts. formatNames() and
 * formatText() both go through walk(), so they agree on what a name and a doubled brace are.
 * formatText() ignores walk()'s result: a malformed format yields the text up to the faulty brace.
 */
#include "platform/flow/flow_text.h"

#include "platform/core/object.h"
#include "platform/ui/render.h"
#include "platform/ui/ui.h"

namespace platform {

// The pointer leads to the component's own string, so writing through it changes the widget, and
// it must not be kept beyond the component's life.
std::string* widgetText(GameObject& object) {
    if (auto* field = object.getComponent<UITextField>()) return &field->text;
    if (auto* text = object.getComponent<UIText>()) return &text->text;
    if (auto* mesh = object.getComponent<TextMesh>()) return &mesh->text;
    return nullptr;
}

namespace {

// Walks the format: literal text to out, names to onName. False on an unclosed brace.
bool walk(const std::string& format, std::string* out, const std::function<void(const std::string&)>& onName) {
    for (std::size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        // Doubled braces are tested first. With a = 5, "{{{a}}}" gives "{" from the first pair,
        // "5" from the name and "}" from the last pair: "{5}".
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            if (out) *out += c;
            ++i;
            continue;
        }
        if (c == '}') return false;
        if (c != '{') {
            if (out) *out += c;
            continue;
        }
        auto close = format.find('}', i + 1);
        if (close == std::string::npos) return false;
        onName(format.substr(i + 1, close - i - 1));
        // Left on the closing brace, which the loop's own increment then steps over.
        i = close;
    }
    return true;
}

}  // namespace

Result<void> formatNames(const std::string& format, const std::function<bool(const std::string&)>& known) {
    std::string unknown;
    const bool closed = walk(format, nullptr, [&](const std::string& name) {
        // Only the first unknown name is kept. An empty name is recorded as "{}", since an empty
        // string here means that nothing was wrong.
        if (unknown.empty() && !known(name)) unknown = name.empty() ? "{}" : name;
    });
    if (!closed) return Failure("a brace is not closed (write {{ and }} for braces)");
    if (!unknown.empty()) return Failure("no variable or global '" + unknown + "' is declared");
    return {};
}

std::string formatText(const std::string& format, const std::function<std::string(const std::string&)>& lookup) {
    std::string out;
    walk(format, &out, [&](const std::string& name) { out += lookup(name); });
    return out;
}

}  // namespace platform
