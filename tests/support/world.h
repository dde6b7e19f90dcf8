#pragma once
// A world as the tests play it: a scenes folder with the components a test registers, a real
// settings store in a fresh directory, a fake device, the account service settings of the
// build with an HTTPS client, the log captured, and fixed 1/60 s frames.
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "account/account_settings.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/device/fake_device.h"
#include "platform/net/http_client.h"
#include "store/settings_store.h"
#include "support/temp_dir.h"

namespace testsupport {

class World {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    // `registerComponents` names every component the scenes of `scenes` use.
    World(const std::function<void(platform::Engine&)>& registerComponents, std::uint32_t seed,
          const std::filesystem::path& scenes)
        : engine(scenes, seed), store(dir.path()) {
        registerComponents(engine);
        storeProvided = engine.services().provide(store);
        deviceProvided = engine.services().provide<platform::Device>(device);
        httpProvided = engine.services().provide(http);
        accountSettingsProvided = engine.services().provide(accountSettings);
    }

    // Loads a scene at once; false (and the error in lastError) when it cannot be loaded.
    bool load(const std::string& id) {
        auto loaded = engine.loadSceneNow(id);
        lastError = loaded ? "" : loaded.error();
        return loaded.has_value();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(kFrame);
    }
    void seconds(double s) { frames(static_cast<int>(std::ceil(s / kFrame - 1e-6))); }
    platform::Scene& scene() { return *engine.scene(); }

    platform::LogCapture log;  // first, so that it hears everything
    TempDir dir;
    platform::Engine engine;
    Drovane::SettingsStore store;
    platform::FakeDevice device;
    platform::HttpClient http;
    AccountSettings accountSettings = AccountSettings::fromBuild();
    std::string lastError;
    platform::Services::Provision storeProvided, deviceProvided, httpProvided, accountSettingsProvided;
};

}  // namespace testsupport
