#pragma once
// One scene field of a component, found by its name in the component's describe() list, so
// that flow machines can read and write the fields the account pages fill (bool, int,
// float and text fields; other kinds are not reachable this way).
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

class Component;

using FieldValue = std::variant<bool, int, float, std::string>;

enum class FieldKind { None, Bool, Int, Float, Text, Other };

FieldKind fieldKind(Component& component, std::string_view name);
std::optional<FieldValue> readField(Component& component, std::string_view name);
// Converts the value to the field's kind ("12" into an int, 3 into a text); false when the
// field is missing, of another kind, or the value does not convert.
bool writeField(Component& component, std::string_view name, const FieldValue& value);

// The value as the given kind: numbers from texts of digits, texts from numbers, booleans
// from "true"/"false". Nothing when it does not convert.
std::optional<FieldValue> convertValue(const FieldValue& value, FieldKind kind);
// The value as a text: "true", "12", "1.5".
std::string valueText(const FieldValue& value);

}  // namespace platform
