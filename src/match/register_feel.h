#pragma once
// Registration of the components that dress the match table for the player's eye and ear:
// the aiming looks, the turn banner and the soft hits.
namespace platform {
class ComponentRegistry;
}

namespace Drovane {
void registerTableFeelComponents(platform::ComponentRegistry& registry);
}
