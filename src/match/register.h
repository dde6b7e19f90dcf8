#pragma once
// Registers every match component by its class name, and the class-wide fields that
// tests and scripts may inspect.
namespace platform {
class ComponentRegistry;
class Inspector;
}  // namespace platform

namespace Drovane {

void registerMatchComponents(platform::ComponentRegistry& registry, platform::Inspector& inspector);

}  // namespace Drovane
