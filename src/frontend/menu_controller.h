#pragma once
// The main menu: the player's wins and coins, the five ways to play, the coin packs, the
// shop, more games and quitting. A mode choice writes the five mode flags at once and opens
// the set-up screen half a second later, so the tap is heard; every button but GoToScene
// plays the tap on the menu's own audio source.
#include <string>

#include "platform/core/asset_names.h"
#include "platform/core/component.h"
#include "platform/core/sequence.h"

namespace platform {
class AudioSource;
}

namespace Drovane {

class SettingsStore;

class MenuController : public platform::Component {
public:
    platform::SoundRef tapSfx;
    platform::SoundRef coinsSfx;  // heard while the wins or coins count to their new values
    platform::GameObject* playerWins = nullptr;   // a UI text, may be missing
    platform::GameObject* playerMoney = nullptr;  // a UI text, may be missing
    // Shown for kNoteSeconds when the device cannot open the more-games address; may be missing.
    platform::GameObject* moreGamesNote = nullptr;

    static constexpr double kNoteSeconds = 3;

    // The wait between a tap and the screen it opens.
    static constexpr double kSceneLoadDelay = 0.5;
    // How long the wins and coins take to count to what they have become since the menu
    // last showed them (a match won, a prize, coins bought or given, a purchase).
    static constexpr double kCountSeconds = 1;

    void describe(platform::Fields& f) override;
    void ops(platform::Ops& o) override;
    // Time scale 1, physics step 0.02 s, 60 frames a second; shows wins and coins, counting
    // them to their values when they changed since the menu last showed them.
    void awake() override;

    void LoadSinglePlayerMode();
    void LoadTwoPlayersMode();
    void LoadTournamentMode();
    void LoadPenaltyKicksMode();
    void LoadCrazyMode();
    void OpenCoinShop();        // both coin buttons lead to the coin packs
    void OpenShop();
    void OpenBuyItemsScene();   // the shop hub
    void OpenSettings();        // sound, language and replays
    void OpenMoreGames();       // the build's more-games address in the desktop's browser, or the note why not
    void QuiteGame();           // saves the store and ends the game
    void GetFreeCoins();        // the tap only: the free-coin button's own component pays
    void GoToScene(const std::string& sceneId);  // at once, silent

    // Waits kSceneLoadDelay of game time, then loads the scene.
    platform::Sequence LoadScene(std::string sceneId);

private:
    void playSfx(const platform::SoundRef& clip);
    bool showCount(platform::GameObject* display, int& shown, int value);
    void chooseMode(int gameMode, int isLeague, int isCrazy, int isTournament, int isPenalty);
    void openAfterTap(std::string_view sceneId);
    SettingsStore& store() const;
    platform::Sequence showNoteBriefly();
    int notesShown_ = 0;  // a note shown again stays its full time
};

}  // namespace Drovane
