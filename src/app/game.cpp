/*
 * Builds the services one run of the game needs and provides them to its engine. Components ask
 * for platform::Device and so need not know whether the desktop or the fake device stands behind
 * it. The HTTP client's network test reads fake_ when it is called, not while the members are
 * being built.
 */
#include "app/game.h"

#include "app/paths.h"
#include "app/register_game.h"
#include "frontend/sound_settings.h"
#include "platform/device/linux_device.h"

namespace app {

Game::Game(const Options& options)
    : engine_(scenesDirectory(), options.seed.value_or(0)),
      store_(dataDirectory(options.dataDir)),
      // A headless run's device says whether there is a network; the desktop's requests try.
      http_(platform::HttpSettings{
          .extraCaFile = options.accountCa,
          .online = [this] { return !fake_ || fake_->reachability() != platform::Reachability::NotReachable; }}) {
    registerGame(engine_);
    storeProvided_ = engine_.services().provide(store_);
    if (options.headless) {
        auto fake = std::make_unique<platform::FakeDevice>(platform::Device::Clock::now(), platform::systemUtcOffset());
        // device_ owns the object; fake_ is a second view of it for scripts and for the network
        // test.
        fake_ = fake.get();
        device_ = std::move(fake);
    } else {
        device_ = std::make_unique<platform::LinuxDevice>(dataDirectory(options.dataDir));
    }
    deviceProvided_ = engine_.services().provide<platform::Device>(*device_);
    httpProvided_ = engine_.services().provide(http_);
    if (!options.accountUrlTW.empty()) accountSettings_.baseUrlTW = options.accountUrlTW;
    if (!options.accountUrlOther.empty()) accountSettings_.baseUrlOther = options.accountUrlOther;
    accountProvided_ = engine_.services().provide(accountSettings_);
    engine_.addSavePoint([this] { store_.flush(); });
    Drovane::applySoundSettings(store_);
}

// Runs while the members still exist, so the save point can flush the store before it is
// destroyed.
Game::~Game() { engine_.savePoint(); }

}  // namespace app
