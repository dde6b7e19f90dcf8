#include "frontend/shop_manager.h"

#include <string>

#include "frontend/page_actions.h"
#include "platform/audio/audio.h"
#include "platform/audio/play_on_source.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "store/keys.h"
#include "store/scene_ids.h"
#include "store/settings_store.h"

namespace Drovane {

void ShopManager::describe(platform::Fields& f) {
    f.field("tapSfx", tapSfx);
    f.field("playerMoney", playerMoney);
}

void ShopManager::ops(platform::Ops& o) {
    o.op("GoBack", [this] { GoBack(); });
    o.op("BuyTeams", [this] { BuyTeams(); });
    o.op("BuyFormations", [this] { BuyFormations(); });
}

void ShopManager::awake() {
    availableMoney = engine().services().get<SettingsStore>().readInt(keys::PlayerMoney, 0);
    showBalance(playerMoney, availableMoney);
}

void ShopManager::GoBack() { goAfterTap(sceneIds::Menu); }
void ShopManager::BuyTeams() { goAfterTap(sceneIds::ShopTeam); }
void ShopManager::BuyFormations() { goAfterTap(sceneIds::ShopFormation); }

void ShopManager::goAfterTap(std::string_view sceneId) {
    playOnSource(gameObject().getComponent<platform::AudioSource>(), tapSfx);
    // The id is copied into a std::string because the sequence uses it a second later, when the
    // characters behind the view may be gone.
    startSequence(loadSceneAfter(engine(), 1, std::string(sceneId)));
}

}  // namespace Drovane
