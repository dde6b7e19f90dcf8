#pragma once
// Registers the engine's own components (buttons, physics, cameras, audio, drawing) by name.
namespace platform {

class ComponentRegistry;

void registerBuiltinComponents(ComponentRegistry& registry);

}  // namespace platform
