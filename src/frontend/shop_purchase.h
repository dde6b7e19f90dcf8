#pragma once
// A purchase in the team or formation shop, as both shops make it: the two diagnostic
// lines, then the price taken from the page's balance and the item recorded as bought.
// An item already bought is never charged again, and a balance that cannot pay is left as
// it is, so no series of taps takes more than the balance.
#include <string>

#include "platform/core/asset_names.h"

namespace platform {
class Component;
}

namespace Drovane {

class SettingsStore;
class ShopItemProperties;
class ShortHint;

enum class Purchase { Bought, NotEnoughMoney, AlreadyOwned };

// On Bought, availableMoney and "PlayerMoney" hold the reduced balance and
// "shopItem-" + itemIndex holds 1.
Purchase purchaseItem(SettingsStore& store, int& availableMoney, const ShopItemProperties& item);

// What a shop page answers a tap with: its sounds and its two short messages (either may be
// missing).
struct PurchaseAnswers {
    platform::SoundRef coinsCheckout;
    platform::SoundRef notEnoughMoney;
    ShortHint* notEnoughHint = nullptr;
    ShortHint* boughtHint = nullptr;
};

// The shop page's answer: a purchase sounds coinsCheckout on the page's source, says
// "Bought" with the item's name (the text of its child "Name") in the bought hint and reloads
// the page after one second; a refused one gets notEnoughMoney and the other hint. The
// newer message replaces the older.
void answerPurchase(platform::Component& page, Purchase outcome, const ShopItemProperties& item,
                    const PurchaseAnswers& answers);

}  // namespace Drovane
