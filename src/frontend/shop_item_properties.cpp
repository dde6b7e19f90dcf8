#include "frontend/shop_item_properties.h"

#include "frontend/formation_controller.h"
#include "frontend/page_actions.h"
#include "frontend/shop_controller.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/ui/ui.h"

namespace Drovane {

void ShopItemProperties::describe(platform::Fields& f) {
    f.field("itemIndex", itemIndex);
    f.field("itemPrice", itemPrice);
}

void ShopItemProperties::ops(platform::Ops& o) {
    o.op("BuyTeam", [this] { buy(); });
    o.op("BuyFormation", [this] { buy(); });
}

void ShopItemProperties::awake() {
    if (platform::Transform* first = transform().child(0))
        itemDescription = first->gameObject().getComponent<platform::UIText>();
}

void ShopItemProperties::buy() {
    // A ShopController takes precedence if the scene holds both kinds. Both operation names end
    // here, so the controller found decides the shop, and without one the tap does nothing.
    if (auto* teams = findInScene<ShopController>(scene()))
        teams->BuyTeam(*this);
    else if (auto* formations = findInScene<FormationController>(scene()))
        formations->BuyFormation(*this);
}

}  // namespace Drovane
