/*
 * Fills a component registry with the engine's own types, pairing each class with a text name
 * spelled like it.
 */
#include "platform/builtin_components.h"

#include "platform/audio/audio.h"
#include "platform/core/registry.h"
#include "platform/flow/flow_machine.h"
#include "platform/physics/physics.h"
#include "platform/ui/camera.h"
#include "platform/ui/render.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_button.h"

namespace platform {

void registerBuiltinComponents(ComponentRegistry& r) {
    // The name is written out apart from the template argument, so renaming a C++ class leaves the
    // registered name as it was.
    r.add<UIButton>("UIButton");
    r.add<RigidBody>("RigidBody");
    r.add<Collider>("Collider");
    r.add<Camera>("Camera");
    r.add<AudioSource>("AudioSource");
    r.add<Renderer>("Renderer");
    r.add<Trail>("Trail");
    r.add<TextMesh>("TextMesh");
    r.add<Canvas>("Canvas");
    r.add<UIText>("UIText");
    r.add<UIImage>("UIImage");
    r.add<UITextField>("UITextField");
    r.add<FlowMachine>("FlowMachine");
}

}  // namespace platform
