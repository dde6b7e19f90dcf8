#pragma once
// Registers the computer opponent, the penalty shoot-out, the pause and formation pages and
// the table dressing by class name, with their class-wide fields for tests and scripts.
namespace platform {
class ComponentRegistry;
class Inspector;
}  // namespace platform

namespace Drovane {

void registerOpponentAndPenaltyComponents(platform::ComponentRegistry& registry, platform::Inspector& inspector);

}  // namespace Drovane
