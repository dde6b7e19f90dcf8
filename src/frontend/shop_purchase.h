#pragma once
// A purchase in the team or formation shop, as both shops make it: the two diagnostic
// lines, then the price taken from the page's balance and the item recorded as bought.
// An item already bought is never charged again, and a balance that cannot pay is left as
// it is, so no series of taps takes more than the balance.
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

// The shop page's answer: a purchase sounds coinsCheckout on the page's source and reloads
// the page after one second; a refused one gets notEnoughMoney and the hint.
void answerPurchase(platform::Component& page, Purchase outcome, const platform::SoundRef& coinsCheckout,
                    const platform::SoundRef& notEnoughMoney, ShortHint* hint);

}  // namespace Drovane
