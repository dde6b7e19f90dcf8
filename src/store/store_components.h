#pragma once
// Registers the store's component and class-wide field.
namespace platform {
class ComponentRegistry;
class Inspector;
}

namespace Drovane {

void registerStoreComponents(platform::ComponentRegistry& registry, platform::Inspector& inspector);

}  // namespace Drovane
