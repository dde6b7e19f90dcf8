/*
 * Adds coin packs to the player's balance. awake() loads the balance into availableMoney and shows
 * it; the "BuyCoinpack" op turns its text argument into a number and calls BuyCoinpack, which
 * stores the new balance, counts the display to it, shows a note and reloads the page. The clips
 * play on this object's own audio source.
 */
#include "frontend/money_controller.h"

#include <charconv>
#include <string>

#include "frontend/page_actions.h"
#include "platform/audio/audio.h"
#include "platform/audio/play_on_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/ui/ui.h"
#include "store/counters.h"
#include "store/keys.h"
#include "store/scene_ids.h"
#include "store/settings_store.h"

namespace Drovane {

void MoneyController::describe(platform::Fields& f) {
    f.field("coinsCheckout", coinsCheckout);
    f.field("tapSfx", tapSfx);
    f.field("playerMoney", playerMoney);
    f.field("boughtNote", boughtNote);
}

void MoneyController::ops(platform::Ops& o) {
    o.op("GoBack", [this] { GoBack(); });
    o.op("BuyCoinpack", [this](const std::string& coins) {
        int n = 0;
        const auto [end, error] = std::from_chars(coins.data(), coins.data() + coins.size(), n);
        // The whole text must be a number: "100x" parses as 100 but stops at the x, so it is
        // refused. Empty text and numbers too large for int give an error. A refused text is
        // logged and changes nothing.
        if (error != std::errc() || end != coins.data() + coins.size())
            platform::log("MoneyController: a coin pack of '" + coins + "' coins is not a whole number");
        else
            BuyCoinpack(n);
    });
}

void MoneyController::awake() {
    availableMoney = engine().services().get<SettingsStore>().readInt(keys::PlayerMoney, 0);
    showBalance(playerMoney, availableMoney);
}

void MoneyController::BuyCoinpack(int coins) {
    // Kept as the start of the count, because the next line replaces availableMoney: 500 coins
    // plus a pack of 200 counts from 500 to 700.
    const int before = availableMoney;
    availableMoney = addToCounter(engine().services().get<SettingsStore>(), keys::PlayerMoney, coins);
    playOnSource(gameObject().getComponent<platform::AudioSource>(), coinsCheckout);
    // The balance is already stored by now, so a missing display loses just the animation.
    if (playerMoney)
        startSequence(countBalance(time(), playerMoney->getComponent<platform::UIText>(), before, availableMoney, kCountSeconds));
    if (boughtNote) {
        const std::string amount = std::to_string(coins);
        setBilingualText(boughtNote, "Bought " + amount + " coins", "已購買 " + amount + " 金幣");
        boughtNote->setActive(true);
    }
    // The reload builds the page afresh, so awake() reads the stored balance again. Nothing here
    // hides the note; it stays until then.
    startSequence(reloadSceneAfter(engine(), 1));
}

void MoneyController::GoBack() {
    playOnSource(gameObject().getComponent<platform::AudioSource>(), tapSfx);
    // The one-second wait lets the tap be heard before the menu replaces this scene.
    startSequence(loadSceneAfter(engine(), 1, std::string(sceneIds::Menu)));
}

}  // namespace Drovane
