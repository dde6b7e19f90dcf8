#pragma once
// Builds a scene from its file, scenes/<id>.scene.json (JSON; comments allowed), after
// placing its parts (scene_parts.h).
// An object: {"name", "tag", "active", "transform": {"position", "rotation" (Euler degrees),
// "scale"}, "components": [{"type": "ClassName", <field>: <value>, ...}], "children": [...]}.
// References name objects by path from a root ("Canvas/ResultPage"). Every error names the
// scene, the object and the field; nothing of a scene with an error is kept.
#include <memory>
#include <string>
#include <variant>

#include "platform/core/scene.h"

namespace platform {

class Engine;

struct SceneLoadResult {
    std::unique_ptr<Scene> scene;  // built, not yet woken; null on error
    std::string error;
};

SceneLoadResult loadSceneFile(Engine& engine, const std::string& id);
SceneLoadResult loadSceneText(Engine& engine, const std::string& id, const std::string& text);

}  // namespace platform
