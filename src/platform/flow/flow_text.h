#pragma once
// Texts that flow machines read and show: the text of an object's text field, text widget or
// 3D text, and format texts with "{name}" replaced by variables ("{{" and "}}" are braces).
#include <functional>
#include <optional>
#include <string>

#include "platform/core/result.h"

namespace platform {

class GameObject;

// The text of the object's UITextField, else its UIText, else its TextMesh; null when none.
std::string* widgetText(GameObject& object);

// Checks that every "{name}" of the format names something known; fails with what is wrong.
Result<void> formatNames(const std::string& format, const std::function<bool(const std::string&)>& known);
// The format with every "{name}" replaced by lookup(name).
std::string formatText(const std::string& format, const std::function<std::string(const std::string&)>& lookup);

}  // namespace platform
