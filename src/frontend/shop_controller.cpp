#include "frontend/shop_controller.h"

#include <string>

#include "frontend/page_actions.h"
#include "frontend/shop_item_properties.h"
#include "frontend/shop_purchase.h"
#include "frontend/team_names.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_button.h"
#include "store/keys.h"
#include "store/language_switch.h"
#include "store/scene_ids.h"
#include "store/settings_store.h"
#include "teams/teams_manager.h"

namespace Drovane {

namespace {
constexpr platform::Color kUnlockedGreen{0, 1, 0, 1};

platform::UIText* textOf(platform::Transform* t) { return t ? t->gameObject().getComponent<platform::UIText>() : nullptr; }

void setActive(platform::Transform* t, bool on) {
    if (t) t->gameObject().setActive(on);
}
}  // namespace

void ShopController::describe(platform::Fields& f) {
    f.field("coinsCheckout", coinsCheckout);
    f.field("notEnoughMoney", notEnoughMoney);
    f.field("playerMoney", playerMoney);
    f.field("totalItemsForSale", totalItemsForSale);
    f.field("font_en", font_en);
    f.field("font_ch", font_ch);
    f.field("lock_PIC", lock_PIC);
    f.field("unlock_PIC", unlock_PIC);
    f.field("notEnoughHint", notEnoughHint);
    f.field("boughtHint", boughtHint);
    f.field("teamNames", teamNames);
}

void ShopController::ops(platform::Ops& o) { o.op("GoBack", [this] { GoBack(); }); }

void ShopController::awake() {
    const platform::FontRef& font = languageState().isChinese ? font_ch : font_en;
    for (platform::GameObject* item : totalItemsForSale)
        if (platform::UIText* label = item ? textOf(item->transform().child(0)) : nullptr) label->font = font;
}

void ShopController::start() {
    const SettingsStore& store = engine().services().get<SettingsStore>();
    availableMoney = store.readInt(keys::PlayerMoney, 0);
    showBalance(playerMoney, availableMoney);
    const bool ch = languageState().isChinese;
    for (std::size_t j = 0; j < totalItemsForSale.size(); ++j) {
        platform::GameObject* item = totalItemsForSale[j];
        if (!item) continue;
        auto* picture = item->getComponent<platform::UIImage>();
        if (picture) picture->texture = lock_PIC;
        if (platform::UIText* label = textOf(item->transform().find("ButtonLabel")))
            label->text = ch ? "解鎖需150金幣" : "Unlock for 150 coin";
        if (const std::string* name = teamNames ? teamNames->nameOf(static_cast<int>(j)) : nullptr)
            if (platform::UIText* label = textOf(item->transform().find("Name"))) label->text = *name;
        const auto* properties = item->getComponent<ShopItemProperties>();
        const bool bought = properties && store.readInt(keys::shopItem(properties->itemIndex)) == 1;
        if (!bought && TeamsManager::getTeamSettings(static_cast<int>(j), store).unlocked != 1) continue;
        if (picture) picture->texture = unlock_PIC;
        if (auto* button = item->getComponent<platform::UIButton>()) button->interactable = false;
        // The price label keeps its text, but an owned team has nothing to unlock.
        setActive(item->transform().find("ButtonLabel"), false);
        if (platform::Transform* badges = item->transform().child(2)) {
            setActive(badges->find("starIcon"), true);
            setActive(badges->find("lock"), false);
        }
        if (platform::UIText* status = properties ? properties->description() : textOf(item->transform().child(0))) {
            status->text = ch ? "已解鎖!" : "Unlocked!";
            status->color = kUnlockedGreen;
        }
    }
}

void ShopController::GoBack() { startSequence(loadSceneAfter(engine(), 1, std::string(sceneIds::Menu))); }

void ShopController::BuyTeam(ShopItemProperties& item) {
    answerPurchase(*this, purchaseItem(engine().services().get<SettingsStore>(), availableMoney, item), item,
                   {coinsCheckout, notEnoughMoney, notEnoughHint, boughtHint});
}

}  // namespace Drovane
