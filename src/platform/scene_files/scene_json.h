#pragma once
// Reads the JSON of a scene or part file (comments allowed) with bounded nesting, so that no
// file can exhaust the stack of whatever walks it next. An error names the file's id and, when
// it lies inside an object, the object's path and the field, as every scene error does.
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/result.h"

namespace platform {

// Objects nest at most this deep through "children"; any JSON value at most kMaxJsonDepth.
inline constexpr int kMaxObjectDepth = 64;
inline constexpr int kMaxJsonDepth = 160;

Result<nlohmann::json> parseSceneJson(const std::string& id, const std::string& text);

// "<id>: object '<path>': field '<field>': <what>", leaving out the empty parts.
std::string sceneError(const std::string& id, const std::string& objectPath, const std::string& field,
                       const std::string& what);

}  // namespace platform
