#pragma once
// One item on sale in the team or formation shop: its key number (the purchase writes
// "shopItem-" + itemIndex) and its price. The item's button calls BuyTeam or BuyFormation
// here, which hands this item to the page's shop (ShopController or FormationController).
#include "platform/core/component.h"

namespace platform {
class UIText;
}

namespace Drovane {

class ShopItemProperties : public platform::Component {
public:
    int itemIndex = 0;
    int itemPrice = 0;

    void describe(platform::Fields& f) override;
    void ops(platform::Ops& o) override;
    void awake() override;

    // The text widget of the item's first child, taken when the item is created.
    platform::UIText* description() const { return itemDescription; }

private:
    platform::UIText* itemDescription = nullptr;
    void buy();
};

}  // namespace Drovane
