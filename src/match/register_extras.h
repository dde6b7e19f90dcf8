#pragma once
// Registers the computer opponent, the penalty shoot-out, the pause and formation pages and
// the table dressing by class name.
namespace platform {
class ComponentRegistry;
}  // namespace platform

namespace Drovane {

void registerOpponentAndPenaltyComponents(platform::ComponentRegistry& registry);

}  // namespace Drovane
