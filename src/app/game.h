#pragma once
// One run of the game: the engine with every component registered, the settings store,
// the device and the HTTPS client handed to the components, and the store flushed at the engine's save
// points. A window run has the desktop device; a headless run a fake one that starts at
// the machine's time and zone and that scripts set.
#include <memory>

#include "account/account_settings.h"
#include "app/options.h"
#include "platform/core/engine.h"
#include "platform/device/device.h"
#include "platform/device/fake_device.h"
#include "platform/net/http_client.h"
#include "store/settings_store.h"

namespace app {

class Game {
public:
    explicit Game(const Options& options);
    ~Game();

    platform::Engine& engine() { return engine_; }
    Drovane::SettingsStore& store() { return store_; }
    // The fake device of a headless run; null in a window.
    platform::FakeDevice* fakeDevice() { return fake_; }
    platform::HttpClient& http() { return http_; }

private:
    platform::Engine engine_;
    Drovane::SettingsStore store_;
    std::unique_ptr<platform::Device> device_;
    platform::FakeDevice* fake_ = nullptr;
    platform::HttpClient http_;
    AccountSettings accountSettings_ = AccountSettings::fromBuild();
    // After the services they list, so that they are withdrawn first.
    platform::Services::Provision storeProvided_, deviceProvided_, httpProvided_, accountProvided_;
};

}  // namespace app
