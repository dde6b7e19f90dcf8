/*
 * Fills the engine's component registry in one pass, from the platform's built-in components to
 * the game's own; the store, match and frontend steps also take the engine's inspector, while the
 * account step and OnlinePlay need only the registry.
 */
#include "app/register_game.h"

#include "account/register.h"
#include "app/online_play.h"
#include "frontend/register.h"
#include "match/register.h"
#include "platform/builtin_components.h"
#include "platform/core/engine.h"
#include "store/store_components.h"

namespace app {

void registerGame(platform::Engine& engine) {
    platform::registerBuiltinComponents(engine.registry());
    Drovane::registerStoreComponents(engine.registry(), engine.inspector());
    Drovane::registerMatchComponents(engine.registry(), engine.inspector());
    Drovane::registerFrontendComponents(engine.registry(), engine.inspector());
    registerAccountComponents(engine.registry());
    engine.registry().add<OnlinePlay>("OnlinePlay");
}

}  // namespace app
