#pragma once
// Scene parts: an object tree written once in scenes/parts/<name>.part.json and placed in
// scenes by name, with its fields and children changed per placement. Placing is a pass over
// the scene's JSON before any object is built: every placement is replaced by a copy of its
// part, so the loader only ever sees plain objects. The format is in docs/scene-format.md.
//
// References written inside a part file (object paths, component references, button
// bindings) are relative to the part's root ("." is the root itself); a placement turns them
// into paths of the scene. What a placement writes is relative to the file it is written in,
// as everything else there is.
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/core/result.h"

namespace platform {

class Engine;

// Replaces every placement in the scene document's "objects" in place, or fails, naming the
// part, the placement and the field, when a placement cannot be made.
Result<void> expandParts(Engine& engine, nlohmann::json& doc);

}  // namespace platform
