/*
 * Drives the main menu: it shows wins and coins, records the chosen way to play and opens other
 * screens. The button methods play the tap and mostly go through chooseMode or openAfterTap, which
 * start LoadScene so that the change comes after a short wait. The totals last shown live in
 * frontendState(), outside this object, which lets awake() count up from them when the menu is
 * opened again.
 */
#include "frontend/menu_controller.h"

#include <string>

#include "frontend/app_info.h"
#include "frontend/frontend_state.h"
#include "frontend/page_actions.h"
#include "platform/audio/audio.h"
#include "platform/audio/play_on_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/device/device.h"
#include "platform/ui/ui.h"
#include "store/keys.h"
#include "store/scene_ids.h"
#include "store/settings_store.h"

namespace Drovane {

void MenuController::describe(platform::Fields& f) {
    f.field("tapSfx", tapSfx);
    f.field("coinsSfx", coinsSfx);
    f.field("playerWins", playerWins);
    f.field("playerMoney", playerMoney);
    f.field("moreGamesNote", moreGamesNote);
}

void MenuController::ops(platform::Ops& o) {
    o.op("LoadSinglePlayerMode", [this] { LoadSinglePlayerMode(); });
    o.op("LoadTwoPlayersMode", [this] { LoadTwoPlayersMode(); });
    o.op("LoadTournamentMode", [this] { LoadTournamentMode(); });
    o.op("LoadPenaltyKicksMode", [this] { LoadPenaltyKicksMode(); });
    o.op("LoadCrazyMode", [this] { LoadCrazyMode(); });
    o.op("OpenCoinShop", [this] { OpenCoinShop(); });
    o.op("OpenShop", [this] { OpenShop(); });
    o.op("OpenBuyItemsScene", [this] { OpenBuyItemsScene(); });
    o.op("OpenSettings", [this] { OpenSettings(); });
    o.op("OpenMoreGames", [this] { OpenMoreGames(); });
    o.op("QuiteGame", [this] { QuiteGame(); });
    o.op("GetFreeCoins", [this] { GetFreeCoins(); });
    o.op("GoToScene", [this](const std::string& sceneId) { GoToScene(sceneId); });
}

SettingsStore& MenuController::store() const { return engine().services().get<SettingsStore>(); }

void MenuController::awake() {
    platform::Time& t = engine().time();
    t.timeScale = 1;
    t.fixedDeltaTime = 0.02;
    t.targetFrameRate = 60;
    // Both calls are made before the test below. Inside the || a true first result would skip the
    // second call, leaving the money neither drawn nor remembered. The clip plays once even if
    // both totals count.
    const bool winsCount = showCount(playerWins, frontendState().shownWins, store().readInt(keys::PlayerWins, 0));
    const bool moneyCounts = showCount(playerMoney, frontendState().shownMoney, store().readInt(keys::PlayerMoney, 0));
    if (winsCount || moneyCounts) playSfx(coinsSfx);
}

// Draws a total and returns true if it is counting there from the value shown before. With shown =
// 120 and value = 170 it counts from 120 to 170; a first showing (-1), an unchanged value or a
// missing text writes the value directly and returns false.
bool MenuController::showCount(platform::GameObject* display, int& shown, int value) {
    auto* text = display ? display->getComponent<platform::UIText>() : nullptr;
    const int from = shown;
    // Updated even when there is no text to draw on, so that change is not counted again on a
    // later visit.
    shown = value;
    if (from < 0 || from == value || !text) {
        showBalance(text, value);
        return false;
    }
    startSequence(countBalance(engine().time(), text, from, value, kCountSeconds));
    return true;
}

void MenuController::playSfx(const platform::SoundRef& clip) {
    playOnSource(gameObject().getComponent<platform::AudioSource>(), clip);
}

// Writes the whole set of flags on each choice, so none is left over from an earlier one: penalty
// kicks after a tournament must put IsTournament back to 0. The flags are stored before the scene
// load starts, ready for the set-up screen to read.
void MenuController::chooseMode(int gameMode, int isLeague, int isCrazy, int isTournament, int isPenalty) {
    playSfx(tapSfx);
    SettingsStore& s = store();
    s.writeInt(keys::GameMode, gameMode);
    s.writeInt(keys::IsLeague, isLeague);
    s.writeInt(keys::IsCrazyMode, isCrazy);
    s.writeInt(keys::IsTournament, isTournament);
    s.writeInt(keys::IsPenalty, isPenalty);
    startSequence(LoadScene(std::string(sceneIds::Config)));
}

// The arguments are game mode, league, crazy, tournament, penalty. Single player is the choice
// that sets the league flag, and two players is the one with game mode 1.
void MenuController::LoadSinglePlayerMode() { chooseMode(0, 1, 0, 0, 0); }
void MenuController::LoadTwoPlayersMode() { chooseMode(1, 0, 0, 0, 0); }
void MenuController::LoadTournamentMode() { chooseMode(0, 0, 0, 1, 0); }
void MenuController::LoadPenaltyKicksMode() { chooseMode(0, 0, 0, 0, 1); }
void MenuController::LoadCrazyMode() { chooseMode(0, 0, 1, 0, 0); }

void MenuController::openAfterTap(std::string_view sceneId) {
    playSfx(tapSfx);
    startSequence(LoadScene(std::string(sceneId)));
}

void MenuController::OpenCoinShop() { openAfterTap(sceneIds::BuyCoinPack); }
void MenuController::OpenShop() { openAfterTap(sceneIds::BuyCoinPack); }
void MenuController::OpenBuyItemsScene() { openAfterTap(sceneIds::Shop); }
void MenuController::OpenSettings() { openAfterTap(sceneIds::Settings); }

void MenuController::OpenMoreGames() {
    playSfx(tapSfx);
    // The device is looked up with find and tested for null, so a build without one logs a warning
    // and the menu carries on.
    auto* device = engine().services().find<platform::Device>();
    if (!device) {
        platform::warn("menu: no device to open " + moreGamesUrl() + " with");
        return;
    }
    // A false result means the address could not be opened, and the player gets the note instead.
    if (!device->openUrl(moreGamesUrl())) startSequence(showNoteBriefly());
}

platform::Sequence MenuController::showNoteBriefly() {
    if (!moreGamesNote) co_return;
    // Each showing takes its own number, and only the latest may hide the note. With presses at 0
    // and 2 seconds, the first wakes at 3, sees 1 against 2 and leaves the note up; the second
    // hides it at 5.
    const int shown = ++notesShown_;
    moreGamesNote->setActive(true);
    co_await platform::waitSeconds(kNoteSeconds);
    if (shown == notesShown_) moreGamesNote->setActive(false);
}

void MenuController::QuiteGame() {
    playSfx(tapSfx);
    // The store is flushed before quitting is requested, so that the settings are saved before the
    // game ends.
    store().flush();
    engine().requestQuit();
}

void MenuController::GetFreeCoins() { playSfx(tapSfx); }

void MenuController::GoToScene(const std::string& sceneId) { engine().loadScene(sceneId); }

// Takes the id by value because the body goes on after the caller has returned; a reference could
// point to a string that no longer exists.
platform::Sequence MenuController::LoadScene(std::string sceneId) {
    co_await platform::waitSeconds(kSceneLoadDelay);
    engine().loadScene(sceneId);
}

}  // namespace Drovane
