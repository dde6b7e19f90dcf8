#pragma once
// The formation shop. Item j of totalItemsForSale shows formation j (itemIndex j). Before
// the first frame each formation that is bought or free shows unlocked: the unlock picture,
// a button that cannot be pressed, its "Lock" child hidden and its "unlock" child shown;
// locked items stay as the scene made them. A purchase works as in the team shop, the
// "Bought" message naming the formation. The page binds its own back button (backHome) to
// GoBack.
#include <vector>

#include "platform/core/asset_names.h"
#include "platform/core/component.h"

namespace Drovane {

class ShopItemProperties;
class ShortHint;

class FormationController : public platform::Component {
public:
    platform::SoundRef coinsCheckout;
    platform::SoundRef notEnoughMoney;
    platform::GameObject* playerMoney = nullptr;
    platform::TextureRef unlock_PIC;
    platform::GameObject* backHome = nullptr;
    std::vector<platform::GameObject*> totalItemsForSale;
    ShortHint* notEnoughHint = nullptr;
    ShortHint* boughtHint = nullptr;  // "Bought" with the item, until the reload

    void describe(platform::Fields& f) override;
    void ops(platform::Ops& o) override;
    void start() override;

    void GoBack();
    void BuyFormation(ShopItemProperties& item);
    void BuyTeam(ShopItemProperties& item) { BuyFormation(item); }

private:
    int availableMoney = 0;
};

}  // namespace Drovane
