#pragma once
// The account components as the tests play them: a world of the engine's and the account
// pages' components on the account test scenes, and two scripted HTTPS servers for the two
// regions whose authority the game's HTTPS client trusts (short time-outs).
#include <string>
#include <thread>

#include "account/register.h"
#include "platform/builtin_components.h"
#include "platform/core/engine.h"
#include "platform/flow/flow_machine.h"
#include "platform/net/http_client.h"
#include "support/https_server.h"
#include "support/world.h"

namespace accounttest {

using namespace std::chrono_literals;

inline constexpr const char* kAppKey = "0123456789abc";

inline void registerAccountPages(platform::Engine& engine) {
    platform::registerBuiltinComponents(engine.registry());
    registerAccountComponents(engine.registry());
}

class AccountWorld : public testsupport::World {
public:
    explicit AccountWorld(std::chrono::milliseconds totalTimeout = 1000ms)
        : World(registerAccountPages, 1, std::filesystem::path(TABLEFOOTBALL_SOURCE_DIR) / "tests/account/scenes"),
          tw(dir.path() / "certs"),
          other(dir.path() / "certs"),
          http({tw.caFile().string(), 2000ms, totalTimeout}) {
        ownHttpProvided = engine.services().provide(http);
        accountSettings = {tw.url(), other.url(), kAppKey};
        device.setDeviceId("dev-1234");
    }

    template <class T>
    T& component(const char* object) {
        return *scene().findPath(object)->template getComponent<T>();
    }
    platform::FlowMachine& machine() { return component<platform::FlowMachine>("Machine"); }

    // Runs frames until the machine has handled `count` events in all, as the frame loop would
    // while the transfers run; false when they did not come within a few seconds.
    bool awaitEvents(std::size_t count) {
        for (int i = 0; i < 1000 && machine().eventCount() < count; ++i) {
            frames(1);
            std::this_thread::sleep_for(5ms);
        }
        return machine().eventCount() >= count;
    }

    testsupport::HttpsTestServer tw;
    testsupport::HttpsTestServer other;
    platform::HttpClient http;
    platform::Services::Provision ownHttpProvided;
};

}  // namespace accounttest
