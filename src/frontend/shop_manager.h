#pragma once
// The shop hub: shows the balance and leads, with the tap sound and after one second, to
// the team shop, the formation shop or back to the menu.
#include "platform/core/asset_names.h"
#include "platform/core/component.h"

namespace Drovane {

class ShopManager : public platform::Component {
public:
    platform::SoundRef tapSfx;
    platform::GameObject* playerMoney = nullptr;  // carries the balance's text widget

    void describe(platform::Fields& f) override;
    void ops(platform::Ops& o) override;
    void awake() override;

    void GoBack();
    void BuyTeams();
    void BuyFormations();

private:
    int availableMoney = 0;
    void goAfterTap(std::string_view sceneId);
};

}  // namespace Drovane
