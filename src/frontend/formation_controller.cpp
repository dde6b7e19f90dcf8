/*
 * Runs the page that sells formations. start() reads the balance into availableMoney, redraws the
 * items that are bought or free and binds the back button; BuyFormation later hands that
 * remembered balance to purchaseItem and passes the outcome to answerPurchase with this page's
 * clips and hints. start() has to run before a purchase, because availableMoney is 0 until then.
 */
#include "frontend/formation_controller.h"

#include <string>

#include "frontend/page_actions.h"
#include "frontend/shop_item_properties.h"
#include "frontend/shop_purchase.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_button.h"
#include "store/keys.h"
#include "store/scene_ids.h"
#include "store/settings_store.h"
#include "teams/formation_manager.h"

namespace Drovane {

namespace {
void setActive(platform::Transform* t, bool on) {
    if (t) t->gameObject().setActive(on);
}
}  // namespace

void FormationController::describe(platform::Fields& f) {
    f.field("coinsCheckout", coinsCheckout);
    f.field("notEnoughMoney", notEnoughMoney);
    f.field("playerMoney", playerMoney);
    f.field("unlock_PIC", unlock_PIC);
    f.field("backHome", backHome);
    f.field("totalItemsForSale", totalItemsForSale);
    f.field("notEnoughHint", notEnoughHint);
    f.field("boughtHint", boughtHint);
}

void FormationController::ops(platform::Ops& o) { o.op("GoBack", [this] { GoBack(); }); }

void FormationController::start() {
    const SettingsStore& store = engine().services().get<SettingsStore>();
    availableMoney = store.readInt(keys::PlayerMoney, 0);
    showBalance(playerMoney, availableMoney);
    for (std::size_t j = 0; j < totalItemsForSale.size(); ++j) {
        platform::GameObject* item = totalItemsForSale[j];
        // An empty slot is skipped but still uses up its index, so the items after it keep their
        // formation numbers.
        if (!item) continue;
        const auto* properties = item->getComponent<ShopItemProperties>();
        const bool bought = properties && store.readInt(keys::shopItem(properties->itemIndex)) == 1;
        // The purchase record is looked up by itemIndex, the formation table by the list position
        // j. An item without ShopItemProperties counts as not bought, yet still shows unlocked
        // when its formation is free.
        if (!bought && FormationManager::getFormationInfo(static_cast<int>(j), store).unlocked != 1) continue;
        if (auto* picture = item->getComponent<platform::UIImage>()) picture->texture = unlock_PIC;
        if (auto* button = item->getComponent<platform::UIButton>()) button->interactable = false;
        setActive(item->transform().find("Lock"), false);
        setActive(item->transform().find("unlock"), true);
    }
    // The click names its handler by text, so "GoBack" must match the op registered in ops().
    if (backHome)
        if (auto* button = backHome->getComponent<platform::UIButton>()) button->onClick.push_back({&gameObject(), "GoBack", {}});
}

void FormationController::GoBack() { startSequence(loadSceneAfter(engine(), 1, std::string(sceneIds::Menu))); }

void FormationController::BuyFormation(ShopItemProperties& item) {
    answerPurchase(*this, purchaseItem(engine().services().get<SettingsStore>(), availableMoney, item), item,
                   {coinsCheckout, notEnoughMoney, notEnoughHint, boughtHint});
}

}  // namespace Drovane
