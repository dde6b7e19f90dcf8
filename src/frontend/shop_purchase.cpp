#include "frontend/shop_purchase.h"

#include <string>

#include "frontend/page_actions.h"
#include "frontend/shop_item_properties.h"
#include "platform/audio/audio.h"
#include "platform/audio/play_on_source.h"
#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/ui/ui.h"
#include "store/counters.h"
#include "store/keys.h"
#include "store/settings_store.h"

namespace Drovane {

Purchase purchaseItem(SettingsStore& store, int& availableMoney, const ShopItemProperties& item) {
    platform::log("ShopItemProperties ID: " + std::to_string(item.itemIndex));
    platform::log("ShopItemProperties Price: " + std::to_string(item.itemPrice));
    const std::string key = keys::shopItem(item.itemIndex);
    if (store.readInt(key) == 1) return Purchase::AlreadyOwned;
    if (availableMoney < item.itemPrice) return Purchase::NotEnoughMoney;
    // A balance of 200 and a price of 150 leave 50, and a further item at 150 is refused. The
    // price is widened before negation, since negating the smallest int would overflow.
    availableMoney = addToCounter(store, keys::PlayerMoney, -static_cast<std::int64_t>(item.itemPrice));
    store.writeInt(key, 1);
    return Purchase::Bought;
}

namespace {
std::string nameOf(const ShopItemProperties& item) {
    const platform::Transform* name = item.gameObject().transform().find("Name");
    const auto* text = name ? name->gameObject().getComponent<platform::UIText>() : nullptr;
    return text ? text->text : std::string();
}

void sayBought(const ShopItemProperties& item, ShortHint& hint) {
    const std::string name = nameOf(item);
    setBilingualText(hint.message, name.empty() ? "Bought" : "Bought " + name, name.empty() ? "已購買" : "已購買 " + name);
    hint.show();
}
}  // namespace

void answerPurchase(platform::Component& page, Purchase outcome, const ShopItemProperties& item,
                    const PurchaseAnswers& answers) {
    auto* source = page.gameObject().getComponent<platform::AudioSource>();
    switch (outcome) {
        case Purchase::Bought:
            playOnSource(source, answers.coinsCheckout);
            if (answers.notEnoughHint) answers.notEnoughHint->hide();
            if (answers.boughtHint) sayBought(item, *answers.boughtHint);
            page.startSequence(reloadSceneAfter(page.engine(), 1));
            break;
        case Purchase::NotEnoughMoney:
            if (answers.boughtHint) answers.boughtHint->hide();
            refuse(source, answers.notEnoughMoney, answers.notEnoughHint);
            break;
        case Purchase::AlreadyOwned: break;
    }
}

}  // namespace Drovane
