#pragma once
// The team shop. Item j of totalItemsForSale shows team j (itemIndex 101 + j). Before the
// first frame every item shows locked with its price label, then each team that is bought
// or free shows unlocked: the unlock picture, "Unlocked!" in green, the star instead of the
// lock, no price label, and a button that cannot be pressed. A purchase takes the price,
// records the team, says "Bought" with its name and reloads the page after one second; a
// balance that cannot pay gets the notEnoughMoney clip and the hint, and nothing changes.
//
// Item layout: an image and a button on the item; a first child with the status text; a
// child "ButtonLabel" with the price text; a third child holding "starIcon" and "lock"; and
// a child "Name" that shows the team's name from teamNames.
#include <vector>

#include "platform/core/asset_names.h"
#include "platform/core/component.h"

namespace Drovane {

class ShopItemProperties;
class ShortHint;
class TeamNames;

class ShopController : public platform::Component {
public:
    platform::SoundRef coinsCheckout;
    platform::SoundRef notEnoughMoney;
    platform::GameObject* playerMoney = nullptr;
    std::vector<platform::GameObject*> totalItemsForSale;
    platform::FontRef font_en, font_ch;
    platform::TextureRef lock_PIC, unlock_PIC;
    ShortHint* notEnoughHint = nullptr;
    ShortHint* boughtHint = nullptr;  // "Bought" with the item, until the reload
    TeamNames* teamNames = nullptr;

    void describe(platform::Fields& f) override;
    void ops(platform::Ops& o) override;
    void awake() override;
    void start() override;

    void GoBack();
    void BuyTeam(ShopItemProperties& item);
    void BuyFormation(ShopItemProperties& item) { BuyTeam(item); }

private:
    int availableMoney = 0;
};

}  // namespace Drovane
