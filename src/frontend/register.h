#pragma once
// Registers the front end's components by class name.
namespace platform {
class ComponentRegistry;
class Inspector;
}  // namespace platform

namespace Drovane {

void registerFrontendComponents(platform::ComponentRegistry& registry, platform::Inspector& inspector);

}  // namespace Drovane
