#pragma once
// Registers the account and device components by class name.
namespace platform {
class ComponentRegistry;
}

void registerAccountComponents(platform::ComponentRegistry& registry);
