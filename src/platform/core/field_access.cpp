/*
 * Reaches a component's field by name by running its describe() with a visitor that notes the
 * address and kind of the matching field. readField() copies the value out through that address;
 * writeField() first converts the new value to the field's kind and then stores it. Nothing is
 * cached, so each call walks the whole field list again.
 */
#include "platform/core/field_access.h"

#include <charconv>

#include "platform/core/component.h"
#include "platform/core/text_form.h"

namespace platform {

namespace {

// Visits the fields and stops at the one named; everything else is passed over.
class NamedField final : public Fields {
public:
    // Holds a view of the name, not a copy, so the caller's text must outlive the visitor. At most
    // one of the four pointers below is ever set, and it points into the component itself.
    explicit NamedField(std::string_view name) : name_(name) {}
    FieldKind kind = FieldKind::None;
    bool* b = nullptr;
    int* i = nullptr;
    float* f = nullptr;
    std::string* s = nullptr;

    void field(std::string_view n, bool& v) override { take(n, FieldKind::Bool, b, v); }
    void field(std::string_view n, int& v) override { take(n, FieldKind::Int, i, v); }
    void field(std::string_view n, float& v) override { take(n, FieldKind::Float, f, v); }
    void field(std::string_view n, std::string& v) override { take(n, FieldKind::Text, s, v); }
    void field(std::string_view n, Vec3&) override { other(n); }
    void field(std::string_view n, Color&) override { other(n); }
    void field(std::string_view n, GameObject*&) override { other(n); }
    void field(std::string_view n, TextureRef&) override { other(n); }
    void field(std::string_view n, SoundRef&) override { other(n); }
    void field(std::string_view n, FontRef&) override { other(n); }
    void field(std::string_view n, MaterialRef&) override { other(n); }
    void field(std::string_view n, std::vector<int>&) override { other(n); }
    void field(std::string_view n, std::vector<float>&) override { other(n); }
    void field(std::string_view n, std::vector<std::string>&) override { other(n); }
    void field(std::string_view n, std::vector<Vec3>&) override { other(n); }
    void field(std::string_view n, std::vector<GameObject*>&) override { other(n); }
    void field(std::string_view n, std::vector<TextureRef>&) override { other(n); }
    void field(std::string_view n, std::vector<SoundRef>&) override { other(n); }
    void field(std::string_view n, std::vector<MaterialRef>&) override { other(n); }
    void field(std::string_view n, std::vector<OpBinding>&) override { other(n); }

protected:
    // The templated field() overloads for component references and lists of them end up in these
    // two, so such fields also count as Other.
    void componentRef(std::string_view n, ComponentSlot) override { other(n); }
    void componentRefList(std::string_view n, std::type_index, std::size_t, std::function<void(std::size_t)>,
                          std::function<ComponentSlot(std::size_t)>) override {
        other(n);
    }

private:
    std::string_view name_;
    template <class T>
    void take(std::string_view n, FieldKind k, T*& slot, T& v) {
        // The first field of that name wins: once kind has left None, later ones are passed over.
        if (n != name_ || kind != FieldKind::None) return;
        // Kind and pointer are set together; writeField() relies on a kind of Bool, Int, Float or
        // Text having its pointer.
        kind = k;
        slot = &v;
    }
    // Notes that the name exists without giving access to it, which lets fieldKind() tell an
    // unsupported field from a missing one.
    void other(std::string_view n) {
        if (n == name_ && kind == FieldKind::None) kind = FieldKind::Other;
    }
};

// Returning the visitor by value is fine, as its pointers lead into the component and not into the
// visitor.
NamedField find(Component& c, std::string_view name) {
    NamedField f(name);
    c.describe(f);
    return f;
}

// The whole text must be the number: "12" gives 12, but "12a" and, for an int, "1.5" stop early
// and give nothing. So do an empty text, a leading space or '+', and a value out of range, such as
// "3000000000" for a 32-bit int. The locale plays no part.
template <class T>
std::optional<T> parseNumber(const std::string& s) {
    T v{};
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
    return v;
}

}  // namespace

FieldKind fieldKind(Component& component, std::string_view name) { return find(component, name).kind; }

std::string valueText(const FieldValue& value) {
    if (auto* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
    if (auto* i = std::get_if<int>(&value)) return std::to_string(*i);
    // std::to_string would write 1.5 as "1.500000".
    if (auto* f = std::get_if<float>(&value)) return textForm(*f);
    return std::get<std::string>(value);
}

// Text accepts every value, the other kinds only some. An int widens to a float, but a float never
// becomes an int, not even 2.0, and booleans and numbers do not convert into each other. Boolean
// texts must match exactly: "True" and "1" give nothing.
std::optional<FieldValue> convertValue(const FieldValue& value, FieldKind kind) {
    switch (kind) {
        case FieldKind::Text: return FieldValue{valueText(value)};
        case FieldKind::Bool:
            if (auto* b = std::get_if<bool>(&value)) return FieldValue{*b};
            if (auto* s = std::get_if<std::string>(&value); s && (*s == "true" || *s == "false"))
                return FieldValue{*s == "true"};
            return std::nullopt;
        case FieldKind::Int:
            if (auto* i = std::get_if<int>(&value)) return FieldValue{*i};
            if (auto* s = std::get_if<std::string>(&value))
                if (auto n = parseNumber<int>(*s)) return FieldValue{*n};
            return std::nullopt;
        case FieldKind::Float:
            if (auto* f = std::get_if<float>(&value)) return FieldValue{*f};
            // A float holds whole numbers exactly up to 16777216; above that the int may be
            // rounded, so 16777217 becomes 16777216.
            if (auto* i = std::get_if<int>(&value)) return FieldValue{static_cast<float>(*i)};
            if (auto* s = std::get_if<std::string>(&value))
                if (auto n = parseNumber<float>(*s)) return FieldValue{*n};
            return std::nullopt;
        // A missing field has the kind None, so this case is also what makes writeField() return
        // false for an unknown name.
        case FieldKind::None:
        case FieldKind::Other: return std::nullopt;
    }
    return std::nullopt;
}

// Nothing comes back both for a missing field and for one of kind Other; fieldKind() tells them
// apart.
std::optional<FieldValue> readField(Component& component, std::string_view name) {
    NamedField f = find(component, name);
    if (f.b) return FieldValue{*f.b};
    if (f.i) return FieldValue{*f.i};
    if (f.f) return FieldValue{*f.f};
    if (f.s) return FieldValue{*f.s};
    return std::nullopt;
}

// Converts before it touches the field, so a refused value leaves the old one in place: "12" sets
// an int field to 12, while 1.5 is refused. The store goes straight to the member, and the
// component gets no call about it.
bool writeField(Component& component, std::string_view name, const FieldValue& value) {
    NamedField f = find(component, name);
    auto v = convertValue(value, f.kind);
    if (!v) return false;
    // The converted value holds the very type of f.kind, so std::get finds what it asks for.
    if (f.b) *f.b = std::get<bool>(*v);
    else if (f.i) *f.i = std::get<int>(*v);
    else if (f.f) *f.f = std::get<float>(*v);
    else if (f.s) *f.s = std::get<std::string>(*v);
    return true;
}

}  // namespace platform
