/*
 * Takes the entry fee for a league and opens its match. awake() reads the balance into
 * availableMoney, and LoadLeague starts LoadLeagueCo, which checks that balance, starts the
 * on-screen countdown, stores the new balance and the league's data, and then loads the game
 * scene. The entering_ flag ties the input handlers together: once it is set, they ignore further
 * input.
 */
#include "frontend/league_controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "frontend/league_properties.h"
#include "frontend/page_actions.h"
#include "platform/audio/audio.h"
#include "platform/audio/play_on_source.h"
#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/ui/ui.h"
#include "store/counters.h"
#include "store/keys.h"
#include "store/scene_ids.h"
#include "store/settings_store.h"

namespace Drovane {

void LeagueController::describe(platform::Fields& f) {
    f.field("tapSfx", tapSfx);
    f.field("coinsCheckout", coinsCheckout);
    f.field("notEnoughMoney", notEnoughMoney);
    f.field("playerMoney", playerMoney);
    f.field("notEnoughHint", notEnoughHint);
}

void LeagueController::ops(platform::Ops& o) { o.op("GoBack", [this] { GoBack(); }); }

void LeagueController::awake() {
    platform::Time& t = engine().time();
    // Time settings belong to the engine, not to the scene, so normal speed and 50 physics steps a
    // second are set again here, whatever ran before.
    t.timeScale = 1;
    t.fixedDeltaTime = 0.02;
    availableMoney = engine().services().get<SettingsStore>().readInt(keys::PlayerMoney, 0);
    showBalance(playerMoney, availableMoney);
}

void LeagueController::update() {
    // The key leaves at once, while GoBack() waits a second first.
    if (!entering_ && input().getKeyDown("Escape")) engine().loadScene(std::string(sceneIds::Config));
}

void LeagueController::GoBack() {
    if (entering_) return;
    startSequence(loadSceneAfter(engine(), 1, std::string(sceneIds::Config)));
}

void LeagueController::LoadLeague(LeagueProperties& lp) {
    if (entering_) return;
    // The numbers are copied out of lp, so the sequence does not depend on that component across
    // its waits.
    startSequence(LoadLeagueCo(lp.leagueID, lp.leagueEntryfee, lp.leaguePrize, lp.leagueDuration));
}

platform::Sequence LeagueController::LoadLeagueCo(int id, int fee, int prize, int duration) {
    platform::log("LeagueProperties ID: " + std::to_string(id));
    platform::log("LeagueProperties EntryFee: " + std::to_string(fee));
    platform::log("LeagueProperties Prize: " + std::to_string(prize));
    platform::log("LeagueProperties Duration: " + std::to_string(duration));
    // A balance equal to the fee is enough: 50 coins pay a fee of 50, 49 do not. A refusal returns
    // before entering_ is set, so another league can still be tapped.
    if (availableMoney < fee) {
        refuse(gameObject().getComponent<platform::AudioSource>(), notEnoughMoney, notEnoughHint);
        co_return;
    }
    // Set before the first wait, so that a tap during the pauses below cannot start a second
    // entry. Nothing in this class clears it again.
    entering_ = true;
    playSfx(tapSfx);
    co_await platform::waitSeconds(0.25);
    // Must come before availableMoney is updated, since the countdown starts from the old balance:
    // with 200 coins and a fee of 50 it runs from 200 to 150.
    startSequence(DeductEntryFee(availableMoney, fee));
    SettingsStore& store = engine().services().get<SettingsStore>();
    // The fee is widened before it is negated, because negating the smallest int would overflow.
    availableMoney = addToCounter(store, keys::PlayerMoney, -static_cast<std::int64_t>(fee));
    store.writeInt(keys::IsLeague, 1);
    store.writeInt(keys::LeaguePrize, prize);
    store.writeInt(keys::LeagueID, id);
    store.writeInt(keys::LeagueDuration, duration);
    playSfx(coinsCheckout);
    // Leaves the one-second countdown time to finish before the scene changes; tap to match takes
    // 1.5 seconds.
    co_await platform::waitSeconds(1.25);
    engine().loadScene(std::string(sceneIds::Game));
}

platform::Sequence LeagueController::DeductEntryFee(int balance, int fee) {
    // Not a coroutine itself: it works out the end value and returns the sequence that
    // countBalance makes, which the caller has to start.
    return countBalance(time(), playerMoney, balance, saturatingAdd(balance, -static_cast<std::int64_t>(fee)), 1);
}

void LeagueController::playSfx(const platform::SoundRef& clip) {
    playOnSource(gameObject().getComponent<platform::AudioSource>(), clip);
}

}  // namespace Drovane
