/*
 * Decides whether a timed coin prize is on offer and pays it out. awake() locks the button, writes
 * the caption and compares the device clock with the stored time, hiding the object when it is too
 * early; start() unlocks the button a second later. GetFreeCoins then adds the prize to the stored
 * balance and reloads the page, which runs the check again.
 */
#include "frontend/free_coin_controller.h"

#include <string>

#include "frontend/free_coin_clock.h"
#include "frontend/page_actions.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/device/device.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_button.h"
#include "store/counters.h"
#include "store/keys.h"
#include "store/language_switch.h"
#include "store/settings_store.h"

namespace Drovane {

namespace {
void setInteractable(platform::GameObject& o, bool on) {
    if (auto* button = o.getComponent<platform::UIButton>()) button->interactable = on;
}
}  // namespace

void FreeCoinController::describe(platform::Fields& f) {
    f.field("prizeAmount", prizeAmount);
    f.field("prizeTimeInterval", prizeTimeInterval);
    f.field("buttonLabel", buttonLabel);
}

void FreeCoinController::ops(platform::Ops& o) { o.op("GetFreeCoins", [this] { GetFreeCoins(); }); }

void FreeCoinController::awake() {
    setInteractable(gameObject(), false);
    if (buttonLabel) {
        const std::string amount = std::to_string(prizeAmount), hours = std::to_string(prizeTimeInterval);
        buttonLabel->text = languageState().isChinese ? "每 " + hours + " 小時免費 " + amount + " 金幣!"
                                                      : amount + " free coin every " + hours + " hours!";
    }
    checkAvailability();
}

void FreeCoinController::checkAvailability() {
    timestamp = freeCoinSeconds(engine().services().get<platform::Device>().now());
    platform::log("Global System Time is: " + std::to_string(timestamp));
    SettingsStore& store = engine().services().get<SettingsStore>();
    // With no stored time there is nothing to compare, so the current time is saved and the object
    // stays active: the prize is offered at once.
    if (!store.contains(keys::lastPlayTime)) {
        store.writeInt(keys::lastPlayTime, storedFreeCoinTime(timestamp));
        platform::log("Initial Timestamp saved...");
        return;
    }
    // With 6 hours the limit is 21600 seconds: 21599 hides the button, 21600 offers the prize. A
    // negative difference, from a clock set back, also hides it. Widening before the
    // multiplication keeps a very large interval from overflowing int.
    if (secondsSinceStored(timestamp, store.readInt(keys::lastPlayTime)) <
        static_cast<std::int64_t>(prizeTimeInterval) * 3600) {
        platform::log("No prize available. come back later!");
        gameObject().setActive(false);
        return;
    }
    platform::log("Wow, welcome back. You won something!");
    // The interval runs from the offer, not from the press. The reload after a press therefore
    // finds a difference of a second or so and hides the button.
    store.writeInt(keys::lastPlayTime, storedFreeCoinTime(timestamp));
}

void FreeCoinController::start() {
    // The button is passed as a parameter because the lambda object is gone once this statement
    // ends, while the sequence resumes later; a capture would dangle, but parameters live in the
    // coroutine's own frame.
    startSequence([](platform::GameObject& button) -> platform::Sequence {
        co_await platform::waitSeconds(1);
        setInteractable(button, true);
    }(gameObject()));
}

void FreeCoinController::GetFreeCoins() {
    // The page stays up for a second before it reloads, and without this flag a second press in
    // that time would add the prize again.
    if (collected_) return;
    collected_ = true;
    addToCounter(engine().services().get<SettingsStore>(), keys::PlayerMoney, prizeAmount);
    startSequence(reloadSceneAfter(engine(), 1));
}

}  // namespace Drovane
