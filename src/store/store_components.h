#pragma once
// Registers the store's component and class-wide field, and its script commands.
namespace platform {
class ComponentRegistry;
class Inspector;
}
namespace platform::headless {
class ScriptRunner;
}

namespace Drovane {

class SettingsStore;

void registerStoreComponents(platform::ComponentRegistry& registry, platform::Inspector& inspector);

// store int|text|remove, expect-int, expect-text, expect-absent, dump-store.
void addStoreCommands(platform::headless::ScriptRunner& runner, SettingsStore& store);

}  // namespace Drovane
