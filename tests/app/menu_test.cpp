/*
 * Taps and points at the menu scene's buttons, then checks what was stored, which scene follows,
 * and what is shown and heard. Each test starts with the menu freshly loaded by the fixture and
 * loads it again where the menu has to take up newly stored values. Input is queued and takes
 * effect when frames run, and at 60 frames a second the frame counts stand for times: 30 frames
 * are half a second. The wins and coins last shown are kept in the class-wide frontend state, so
 * they outlive a reload, and the count-up starts from them.
 */
#include <gtest/gtest.h>

#include "frontend/app_info.h"
#include "frontend/frontend_state.h"
#include "frontend/menu_controller.h"
#include "platform/core/input.h"
#include "platform/scene_files/scene_loader.h"
#include "platform/ui/pointer.h"
#include "screens.h"
#include "store/keys.h"

namespace {

namespace keys = Drovane::keys;

struct MenuTest : ::testing::Test, screentest::Screens {
    void SetUp() override { ASSERT_TRUE(load("Menu")) << lastError; }
    // Gives the flags in the order GameMode, IsLeague, IsCrazyMode, IsTournament, IsPenalty. A
    // flag that was never written reads as -1, so a mode that leaves one out does not pass for one
    // that stores 0.
    std::vector<int> modeFlags() {
        std::vector<int> out;
        for (auto key : {keys::GameMode, keys::IsLeague, keys::IsCrazyMode, keys::IsTournament, keys::IsPenalty})
            out.push_back(store.readInt(key, -1));
        return out;
    }
};

TEST_F(MenuTest, EachModeWritesAllFiveFlagsAndTheLastChoiceWins) {
    // The cases run in one menu without a reload, so each choice must also clear the flag set by
    // the one before. Single player comes first and last: after the crazy mode, IsCrazyMode has to
    // go back to 0 and IsLeague to 1.
    const std::pair<const char*, std::vector<int>> cases[] = {
        {"SinglePlayerBtn", {0, 1, 0, 0, 0}}, {"TwoPlayersBtn", {1, 0, 0, 0, 0}}, {"TournamentBtn", {0, 0, 0, 1, 0}},
        {"PenaltyKicksBtn", {0, 0, 0, 0, 1}}, {"CrazyBtn", {0, 0, 1, 0, 0}},     {"SinglePlayerBtn", {0, 1, 0, 0, 0}},
    };
    for (const auto& [button, flags] : cases) {
        ASSERT_TRUE(tap(button));
        EXPECT_EQ(modeFlags(), flags) << button;
    }
    EXPECT_EQ(taps(), 1) << "the tap is not restarted while it sounds";
}

TEST_F(MenuTest, WinsAndCoinsWonSinceTheMenuLastShowedThemCountUpWithTheCoinsSound) {
    // The menu showed 0 wins and 0 coins when the test opened it.
    EXPECT_EQ(audio.count("sound/coins"), 0) << "the first time it shows them as they are";
    store.writeInt(keys::PlayerWins, 3);
    store.writeInt(keys::PlayerMoney, 350);  // a league prize, say
    // The new values are taken up when the menu opens, so it is loaded again after the store is
    // written.
    ASSERT_TRUE(load("Menu"));
    frames(1);
    const int early = std::stoi(text("Canvas/TopBar/Coins/Value"));
    EXPECT_GE(early, 0);
    EXPECT_LT(early, 350) << "it counts, rather than jumping";
    EXPECT_EQ(audio.count("sound/coins"), 1);
    seconds(1.1);
    EXPECT_EQ(text("Canvas/TopBar/Coins/Value"), "350");
    EXPECT_EQ(text("Canvas/TopBar/Wins/Value"), "3");

    // The last values shown now equal the stored ones, so there is nothing to count. The sound's
    // total stays at 1, the play from the load before.
    ASSERT_TRUE(load("Menu"));
    frames(1);
    EXPECT_EQ(text("Canvas/TopBar/Coins/Value"), "350");
    EXPECT_EQ(audio.count("sound/coins"), 1) << "shown again unchanged, silently";
}

TEST_F(MenuTest, AMouseRestingOnACardLightsItAndAFingerNever) {
    const platform::Vec2 card{280, 535}, beside{280, 880};
    platform::Input& in = engine.input();
    in.setPointerIsMouse(true);
    in.queuePointerMove(card);
    frames(1);
    EXPECT_EQ(platform::hoveredButton(scene()), object("Canvas/Modes/SinglePlayerBtn"));
    in.queuePointer(card, true);
    frames(1);
    EXPECT_EQ(platform::hoveredButton(scene()), nullptr) << "held down it looks pressed instead";
    // Let go away from the card: the press is over and the pointer rests on no button.
    in.queuePointer(beside, false);
    frames(1);
    EXPECT_EQ(platform::hoveredButton(scene()), nullptr) << "off every button";
    in.setPointerIsMouse(false);
    // The very point that lit the card in the first step, so only the kind of pointer can account
    // for the different result.
    in.queuePointerMove(card);
    frames(1);
    EXPECT_EQ(platform::hoveredButton(scene()), nullptr) << "a finger that rests there is a press";
}

TEST_F(MenuTest, AFingerOnACardHoldsItPressedAndLiftingItThereChoosesTheMode) {
    const platform::Vec2 card{280, 535};  // the single-player card, in screen pixels at 1920 × 1080
    engine.input().queuePointer(card, true);
    frames(1);
    EXPECT_EQ(platform::heldButton(scene()), object("Canvas/Modes/SinglePlayerBtn")) << "it looks pressed";
    // Pressing stores nothing; the mode is chosen when the finger lifts.
    EXPECT_FALSE(store.contains(keys::GameMode));
    engine.input().queuePointer(card, false);
    frames(1);
    EXPECT_EQ(platform::heldButton(scene()), nullptr);
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(modeFlags(), (std::vector<int>{0, 1, 0, 0, 0}));
    EXPECT_EQ(taps(), 1);

    // Pressed on a card and lifted off it: nothing is chosen.
    ASSERT_TRUE(load("Menu"));
    engine.input().queuePointer({620, 535}, true);
    frames(1);
    engine.input().queuePointerMove({620, 900});
    frames(1);
    engine.input().queuePointer({620, 900}, false);
    frames(1);
    // The 0 was left by the single-player choice above; two players would have stored 1.
    EXPECT_EQ(store.readInt(keys::GameMode), 0) << "two players was not chosen";
}

TEST_F(MenuTest, AModeTapOpensTheSetUpHalfASecondLaterAndGoToSceneAtOnceInSilence) {
    ASSERT_TRUE(tap("TwoPlayersBtn"));
    // 29 frames are just short of half a second and 31 just past it, so the change of scene is
    // pinned to within a frame on either side.
    frames(29);
    EXPECT_EQ(scene().id(), "Menu");
    frames(2);
    EXPECT_EQ(scene().id(), "Config");

    ASSERT_TRUE(load("Menu"));
    // Forgets the sounds so far, so that the count below covers only the direct change of scene.
    audio.clear();
    ASSERT_TRUE(invoke("Menu", "GoToScene", "Config"));
    frames(1);
    EXPECT_EQ(scene().id(), "Config");
    EXPECT_EQ(taps(), 1) << "only the set-up screen's own opening tap";
}

TEST_F(MenuTest, ShopAndCoinButtonsLeadOnAfterTheTap) {
    const std::pair<const char*, const char*> cases[] = {
        {"CoinShopBtn", "BuyCoinPack"}, {"CoinsBtn", "BuyCoinPack"}, {"ShopBtn", "Shop"}};
    for (auto [button, sceneId] : cases) {
        ASSERT_TRUE(load("Menu"));
        // Two of the buttons lead to BuyCoinPack, so a request left in the log by one would count
        // for the next.
        log.clear();
        ASSERT_TRUE(tap(button));
        frames(29);
        EXPECT_TRUE(log.lines().empty() || log.lines().back().find(sceneId) == std::string::npos) << button;
        frames(2);
        // Until those screens exist the request is logged and the menu stays.
        bool asked = scene().id() == sceneId;
        // A find result of 0 means that the line begins with the request, not merely that it
        // mentions the scene.
        for (auto& line : log.lines()) asked = asked || line.find(std::string("scene: ") + sceneId) == 0;
        EXPECT_TRUE(asked) << button;
    }
}

TEST_F(MenuTest, ShowsWinsAndCoinsAsStoredAndZeroOnAFreshStart) {
    EXPECT_EQ(text("Canvas/TopBar/Wins/Value"), "0");
    EXPECT_EQ(text("Canvas/TopBar/Coins/Value"), "0");
    store.writeInt(keys::PlayerWins, 12);
    store.writeInt(keys::PlayerMoney, 2147483647);
    // With 0 as the last value shown, the menu would count up from there; -1 makes it show the
    // stored values at once, which the checks right after the load rely on.
    Drovane::frontendState().shownWins = Drovane::frontendState().shownMoney = -1;  // as at the game's start
    ASSERT_TRUE(load("Menu"));
    EXPECT_EQ(text("Canvas/TopBar/Wins/Value"), "12");
    EXPECT_EQ(text("Canvas/TopBar/Coins/Value"), "2147483647");
    EXPECT_DOUBLE_EQ(engine.time().timeScale, 1);
    EXPECT_DOUBLE_EQ(engine.time().fixedDeltaTime, 0.02);
    EXPECT_EQ(engine.time().targetFrameRate, 60);

    // Without the two displays the menu only sets the clock.
    engine.time().timeScale = 0.5;
    // A scene with a MenuController and nothing else: waking it must work although there are no
    // texts for wins and coins.
    auto bare = platform::loadSceneText(engine, "Bare", R"({"objects": [{"name": "M", "components": [{"type": "MenuController"}]}]})");
    ASSERT_TRUE(bare) << bare.error();
    (*bare)->wakeAll();
    EXPECT_DOUBLE_EQ(engine.time().timeScale, 1);
}

TEST_F(MenuTest, MoreGamesOpensTheBuildsAddressAndQuitSavesAndEnds) {
    ASSERT_TRUE(tap("MoreGamesBtn"));
    EXPECT_EQ(device.openedUrls, std::vector<std::string>{Drovane::moreGamesUrl()});
    // Longer than the half second after which a mode button changes the scene, so the menu is
    // really staying.
    frames(40);
    EXPECT_EQ(scene().id(), "Menu");

    store.writeInt(keys::PlayerWins, 4);
    ASSERT_TRUE(tap("QuitBtn"));
    EXPECT_TRUE(engine.quitRequested());
    // A second store on the same folder sees only what was saved; the first would return 4 from
    // memory even if nothing had been written.
    Drovane::SettingsStore reopened(dir.path());
    EXPECT_EQ(reopened.readInt(keys::PlayerWins), 4) << "the store reached the disk before the game ends";
}

TEST_F(MenuTest, MoreGamesSaysSoBrieflyWhenTheDeviceCannotOpenTheAddress) {
    device.launchWorks = false;
    auto shown = [this] { return object("Canvas/MoreGamesNote")->activeInHierarchy(); };
    EXPECT_FALSE(shown());
    ASSERT_TRUE(tap("MoreGamesBtn"));
    frames(1);
    EXPECT_TRUE(shown());
    EXPECT_EQ(text("Canvas/MoreGamesNote/En"), "This device cannot open the web page");
    seconds(2);
    ASSERT_TRUE(tap("MoreGamesBtn"));
    // Over 4 s since the first tap but only 2 s since the second. The note must be gone 3.5 s
    // after a tap, so it can still be up here only if the second tap started its time again.
    seconds(2);
    EXPECT_TRUE(shown()) << "a second tap shows it its full time again";
    seconds(1.5);
    EXPECT_FALSE(shown());
    EXPECT_EQ(scene().id(), "Menu");
}

TEST_F(MenuTest, TheLanguageButtonShowsTheMenuAgainInTheOtherLanguage) {
    // The menu comes up in Chinese here, so one tap has to turn it to English.
    EXPECT_TRUE(object("Canvas/Heading/Ch")->activeInHierarchy());
    ASSERT_TRUE(tap("LanguageBtn"));
    frames(1);
    EXPECT_FALSE(Drovane::languageState().isChinese);
    EXPECT_EQ(scene().id(), "Menu");
    EXPECT_TRUE(object("Canvas/Heading/En")->activeInHierarchy());
    EXPECT_FALSE(object("Canvas/Heading/Ch")->activeInHierarchy());
    // A label on a mode card is checked as well as the heading, since the switch has to reach the
    // whole menu.
    EXPECT_TRUE(object("Canvas/Modes/TournamentBtn/Label/En")->activeInHierarchy());
}

}  // namespace
