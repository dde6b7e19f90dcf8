#pragma once
// The script commands of the settings store and of the screenshots, beside the script
// runner's own: the store and the renderer know nothing of scripts.
namespace platform::headless {
class ScriptRunner;
}
namespace platform::draw {
class Screenshots;
}
namespace Drovane {
class SettingsStore;
}

namespace app {

// store int|text|remove, expect-int, expect-text, expect-absent, dump-store, match-setup.
void addStoreCommands(platform::headless::ScriptRunner& runner, Drovane::SettingsStore& store);

// "screenshot FILE".
void addScreenshotCommand(platform::headless::ScriptRunner& runner, platform::draw::Screenshots& shots);

}  // namespace app
