#pragma once
// The coin-pack page. Shows the balance; a pack adds its coins at once (held at the top of
// the balance's range), sounds coinsCheckout, counts the balance shown up to it, says what
// was bought on `boughtNote` and reloads the page after one second, which then shows the new
// balance. Each pack button carries a CoinPack with its amount.
#include "platform/core/asset_names.h"
#include "platform/core/component.h"

namespace Drovane {

class MoneyController : public platform::Component {
public:
    platform::SoundRef coinsCheckout;
    platform::SoundRef tapSfx;
    platform::GameObject* playerMoney = nullptr;  // carries the balance's text widget
    // A message with En and Ch texts, shown with the pack just bought; may be missing.
    platform::GameObject* boughtNote = nullptr;

    static constexpr double kCountSeconds = 0.8;  // within the second before the page reloads

    void describe(platform::Fields& f) override;
    void ops(platform::Ops& o) override;
    void awake() override;

    void BuyCoinpack(int coins);
    void GoBack();  // the tap sound, then the menu after one second

private:
    int availableMoney = 0;
};

}  // namespace Drovane
