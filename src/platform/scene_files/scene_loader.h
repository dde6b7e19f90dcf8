#pragma once
// Builds a scene from its file, scenes/<id>.scene.json (JSON; comments allowed), after
// placing its parts (scene_parts.h).
// An object: {"name", "tag", "active", "transform": {"position", "rotation" (Euler degrees),
// "scale"}, "components": [{"type": "ClassName", <field>: <value>, ...}], "children": [...]}.
// References name objects by path from a root ("Canvas/ResultPage"). Every error names the
// scene, the object and the field; nothing of a scene with an error is kept.
#include <memory>
#include <string>

#include "platform/core/result.h"
#include "platform/core/scene.h"

namespace platform {

class Engine;

// The scene built, not yet woken, or the error.
Result<std::unique_ptr<Scene>> loadSceneFile(Engine& engine, const std::string& id);
Result<std::unique_ptr<Scene>> loadSceneText(Engine& engine, const std::string& id, const std::string& text);

}  // namespace platform
