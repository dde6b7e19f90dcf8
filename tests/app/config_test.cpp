/*
 * Drives the match set-up screen and checks what it shows, what it stores and which screen
 * follows. Opening it writes the mode flags first, because the screen reads from them what to show
 * and where to lead. The choices live in the controller's counters while the selectors are
 * stepped, and reach the store only when the start button is tapped. A visible lock on a team or
 * formation blocks that button. Some tests call the controller's operations directly, others tap
 * the real button, which also proves that it can be pressed.
 */
#include <gtest/gtest.h>

#include "frontend/config_controller.h"
#include "platform/core/input.h"
#include "screens.h"
#include "store/keys.h"

namespace {

namespace keys = Drovane::keys;
using Drovane::ConfigController;

constexpr const char* kP1 = "Canvas/Selectors/P1TeamSel";
constexpr const char* kP2 = "Canvas/Selectors/P2TeamSel";

// The helpers that contain an ASSERT return void, and a failure in one leaves only that helper;
// the calling test goes on.
struct ConfigTest : ::testing::Test, screentest::Screens {
    // Opens the set-up screen as the menu's mode button for that mode would.
    void open(int gameMode, int isLeague, int isCrazy, int isTournament, int isPenalty) {
        // All five flags are written on each opening, so a test that opens several modes in turn
        // carries nothing over from the last one. Sounds and log lines are cleared for the same
        // reason, before the load, so that taps() and the log cover just this opening.
        store.writeInt(keys::GameMode, gameMode);
        store.writeInt(keys::IsLeague, isLeague);
        store.writeInt(keys::IsCrazyMode, isCrazy);
        store.writeInt(keys::IsTournament, isTournament);
        store.writeInt(keys::IsPenalty, isPenalty);
        audio.clear();
        log.clear();
        ASSERT_TRUE(load("Config")) << lastError;
    }
    void openTwoPlayers() { open(1, 0, 0, 0, 0); }
    ConfigController& config() { return *object("Config")->getComponent<ConfigController>(); }
    void press(const std::string& op) { ASSERT_TRUE(invoke("Config", op)) << op; }
    // Runs a frame first, since the button's state follows the locks only when the screen updates.
    bool startable() {
        frames(1);
        return interactable("Canvas/StartBtn");
    }
    // The scene asked for: loaded, or logged as missing until that screen exists.
    bool wentTo(const std::string& id) {
        // A scene change asked for by a press takes effect on the next frame.
        frames(1);
        if (scene().id() == id) return true;
        for (auto& line : log.lines())
            if (line.rfind("scene: " + id + ":", 0) == 0) return true;
        return false;
    }
    std::string texture(const std::string& path) { return object(path)->getComponent<platform::UIImage>()->texture.name; }
};

TEST_F(ConfigTest, OpensOnTheLastTeamWithOneTapAndItsBarsAndLock) {
    openTwoPlayers();
    EXPECT_EQ(taps(), 1);
    // Teams run from 0 to 32, so side one starts on the last of them while side two starts on the
    // first.
    EXPECT_EQ(config().p1TeamCounter, 32);
    EXPECT_EQ(texture(std::string(kP1) + "/Flag"), "flag/32");
    EXPECT_EQ(texture(std::string(kP2) + "/Flag"), "flag/0") << "side two shows the scene's team 0";
    EXPECT_FLOAT_EQ(object(std::string(kP1) + "/Power/Fill")->getComponent<platform::UIImage>()->fillAmount, 0.5f);
    EXPECT_FLOAT_EQ(object(std::string(kP2) + "/Power/Fill")->getComponent<platform::UIImage>()->fillAmount, 0.7f);
    EXPECT_FLOAT_EQ(object(std::string(kP2) + "/Time/Fill")->getComponent<platform::UIImage>()->fillAmount, 0.5f);
    EXPECT_FLOAT_EQ(object(std::string(kP2) + "/Aim/Fill")->getComponent<platform::UIImage>()->fillAmount, 0.3f);
    EXPECT_TRUE(log.contains("TeamLock (32) state is: 1"));
    EXPECT_TRUE(startable());

    press("ButtonP1TeamPrevious");  // team 31 is for sale
    EXPECT_TRUE(log.contains("TeamLock (31) state is: 0"));
    EXPECT_TRUE(object(std::string(kP1) + "/TeamLock")->activeSelf());
    EXPECT_FALSE(startable());
    // The tap is refused, and the missing flag shows that nothing was stored behind the locked
    // button.
    EXPECT_FALSE(tap("Canvas/StartBtn"));
    EXPECT_FALSE(store.contains(keys::PlayerFlag));
}

// Teams run over 0 to 32, formations over 0 to 4, match lengths and pitches over 0 to 2. Stepping
// past either end comes round to the other.
TEST_F(ConfigTest, EveryCounterWrapsBothWays) {
    openTwoPlayers();
    struct Step {
        const char* op;
        // A pointer to member lets one loop read whichever counter the step is about.
        int ConfigController::*counter;
        int from, to;
    };
    // The order matters, as all steps act on one open screen: each pair crosses an end and comes
    // back, so every counter finishes where it began. The presses after the loop rely on that,
    // taking each counter from 0 to 1.
    const Step steps[] = {
        {"ButtonP1TeamNext", &ConfigController::p1TeamCounter, 32, 0},
        {"ButtonP1TeamPrevious", &ConfigController::p1TeamCounter, 0, 32},
        {"ButtonP2TeamPrevious", &ConfigController::p2TeamCounter, 0, 32},
        {"ButtonP2TeamNext", &ConfigController::p2TeamCounter, 32, 0},
        {"ButtonP1FormationPrevious", &ConfigController::p1FormationCounter, 0, 4},
        {"ButtonP1FormationNext", &ConfigController::p1FormationCounter, 4, 0},
        {"ButtonP2FormationPrevious", &ConfigController::p2FormationCounter, 0, 4},
        {"ButtonP2FormationNext", &ConfigController::p2FormationCounter, 4, 0},
        {"ButtonDurationPrevious", &ConfigController::timeCounter, 0, 2},
        {"ButtonDurationNext", &ConfigController::timeCounter, 2, 0},
        {"ButtonFieldPrevious", &ConfigController::selectedFieldIndex, 0, 2},
        {"ButtonFieldNext", &ConfigController::selectedFieldIndex, 2, 0},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(config().*s.counter, s.from) << s.op;
        press(s.op);
        EXPECT_EQ(config().*s.counter, s.to) << s.op;
    }
    press("ButtonDurationNext");
    EXPECT_EQ(text("Canvas/Selectors/TimeSel/Value"), "5 分鐘");
    press("ButtonFieldNext");
    EXPECT_EQ(texture("Canvas/Selectors/FieldSel/Icon"), "pitch/1");
    press("ButtonP1FormationNext");
    EXPECT_EQ(text(std::string(kP1) + "/Formation/Value"), "1-3-1");
    EXPECT_TRUE(object(std::string(kP1) + "/Formation/FormationLock")->activeSelf()) << "1-3-1 is for sale";
}

TEST_F(ConfigTest, BoughtTeamsAndFormationsShowNoLock) {
    // Ownership is stored in two forms: team 31 is bought here through its shop item, team 1
    // further down through its own team key. Either must clear the lock. Formation 1 is bought
    // once and later serves side two.
    store.writeInt(keys::shopItem(keys::teamShopItem(31)), 1);
    store.writeInt(keys::shopFormation(1), 1);
    openTwoPlayers();
    press("ButtonP1TeamPrevious");
    EXPECT_FALSE(object(std::string(kP1) + "/TeamLock")->activeSelf());
    press("ButtonP2TeamNext");  // team 1, owned through its "shopTeam-" key
    EXPECT_TRUE(object(std::string(kP2) + "/TeamLock")->activeSelf());
    store.writeInt(keys::shopTeam(1), 1);
    // Team 1 was already on show when its purchase was stored, so the selector steps away and back
    // to have the lock worked out anew.
    press("ButtonP2TeamPrevious");
    press("ButtonP2TeamNext");
    EXPECT_TRUE(log.contains("Player has already purchased this team!"));
    EXPECT_FALSE(object(std::string(kP2) + "/TeamLock")->activeSelf());
    press("ButtonP2FormationNext");
    EXPECT_TRUE(log.contains("Player has already purchased this formation!"));
    EXPECT_FALSE(object(std::string(kP2) + "/Formation/FormationLock")->activeSelf());
    EXPECT_TRUE(startable());
}

TEST_F(ConfigTest, OnePlayerModesHideSideTwoAndWriteZerosForIt) {
    open(0, 1, 0, 0, 0);
    EXPECT_FALSE(object(kP2)->activeSelf());
    EXPECT_FALSE(object("Canvas/Selectors/TimeSel")->activeSelf());
    EXPECT_FALSE(object("Canvas/Selectors/FieldSel")->activeSelf());
    EXPECT_TRUE(object("Canvas/SinglePlayerPic")->activeSelf());
    EXPECT_FALSE(object("Canvas/TwoPlayerPic")->activeSelf());
    EXPECT_FLOAT_EQ(object(kP1)->transform().localPosition().x, 0);
    EXPECT_FLOAT_EQ(object(kP1)->transform().localPosition().y, 150);
    EXPECT_EQ(text("Canvas/SinglePlayerPic/Heading/En"), "Select your team");

    // A lock that shows keeps the start button off even where its selector is hidden.
    object(std::string(kP2) + "/TeamLock")->setActive(true);
    // The lock is raised by hand on side two's hidden selector, which shows that the button looks
    // at the lock's own state and not at whether a player can see it.
    EXPECT_FALSE(startable());
    object(std::string(kP2) + "/TeamLock")->setActive(false);
    ASSERT_TRUE(startable());

    // Side one goes from team 32 round to 0, and its formation from 0 round to 4 and back. It
    // therefore starts with zeros of its own, and the locked formation 4 blocks the button only
    // while it is selected.
    press("ButtonP1TeamNext");  // team 0
    press("ButtonP1FormationPrevious");  // 1-1-1-1-1, for sale
    EXPECT_FALSE(startable());
    press("ButtonP1FormationNext");
    ASSERT_TRUE(startable());
    ASSERT_TRUE(tap("Canvas/StartBtn"));
    const std::pair<std::string_view, int> written[] = {
        {keys::PlayerFormation, 0}, {keys::PlayerFlag, 0}, {keys::Player2Formation, 0}, {keys::Player2Flag, 0},
        {keys::OpponentFormation, 0}, {keys::OpponentFlag, 0}, {keys::GameTime, 0}, {keys::GameField, 0}};
    // The default of -1 tells a zero that was written from a key that was never stored.
    for (auto [key, value] : written) EXPECT_EQ(store.readInt(key, -1), value) << key;
    EXPECT_TRUE(wentTo("Leagues"));
}

TEST_F(ConfigTest, TwoPlayersWriteBothSidesChoices) {
    openTwoPlayers();
    // Stepping over team 1, which is for sale, does no harm: only the team finally selected has to
    // be unlocked.
    press("ButtonP2TeamNext");
    press("ButtonP2TeamNext");  // team 2
    press("ButtonDurationNext");
    press("ButtonDurationNext");
    press("ButtonFieldNext");
    ASSERT_TRUE(tap("Canvas/StartBtn"));
    EXPECT_EQ(store.readInt(keys::PlayerFlag), 32);
    EXPECT_EQ(store.readInt(keys::Player2Flag), 2);
    // Side two's team is stored under two keys, once as the second player's and once as the
    // opponent's, and both must agree.
    EXPECT_EQ(store.readInt(keys::OpponentFlag), 2);
    EXPECT_EQ(store.readInt(keys::GameTime), 2);
    EXPECT_EQ(store.readInt(keys::GameField), 1);
    EXPECT_TRUE(wentTo("Game"));
}

TEST_F(ConfigTest, StartLeadsToTheScreenOfTheMode) {
    struct Mode {
        // In the order open() takes them: game mode, league, crazy, tournament, penalty. The one
        // row with game mode 1 is the two-player match, which goes straight to the game, as crazy
        // mode does.
        int flags[5];
        const char* next;
    };
    const Mode modes[] = {{{0, 1, 0, 0, 0}, "Leagues"}, {{1, 0, 0, 0, 0}, "Game"}, {{0, 0, 0, 1, 0}, "Tournament"},
                          {{0, 0, 0, 0, 1}, "Penalty"}, {{0, 0, 1, 0, 0}, "Game"}};
    for (const Mode& m : modes) {
        open(m.flags[0], m.flags[1], m.flags[2], m.flags[3], m.flags[4]);
        ASSERT_TRUE(startable());
        ASSERT_TRUE(tap("Canvas/StartBtn"));
        EXPECT_TRUE(wentTo(m.next)) << m.next;
    }
}

// With a tournament level stored, every one-player mode passes directly to the tournament screen,
// whichever button was used, and without the opening tap sound. Two players are not held to it and
// stay on the set-up screen.
TEST_F(ConfigTest, ATournamentUnderWaySkipsTheScreenExceptForTwoPlayers) {
    store.writeInt(keys::TorunamentLevel, 1);
    const int modes[][5] = {{0, 1, 0, 0, 0}, {0, 0, 0, 1, 0}, {0, 0, 0, 0, 1}, {0, 0, 1, 0, 0}};
    for (const auto& m : modes) {
        open(m[0], m[1], m[2], m[3], m[4]);
        EXPECT_TRUE(wentTo("Tournament"));
        EXPECT_EQ(taps(), 0);
    }
    openTwoPlayers();
    // Gives a skip two frames to happen before the scene is checked.
    frames(2);
    EXPECT_EQ(scene().id(), "Config");
}

TEST_F(ConfigTest, BackAndEscapeReturnToTheMenuWritingNothing) {
    openTwoPlayers();
    press("ButtonBack");
    EXPECT_TRUE(wentTo("Menu"));
    openTwoPlayers();
    // The key is only queued here; the frame run inside wentTo delivers it.
    engine.input().queueKey("Escape", true);
    EXPECT_TRUE(wentTo("Menu"));
    EXPECT_FALSE(store.contains(keys::PlayerFlag));
}

TEST_F(ConfigTest, MatchLengthLabelsFollowTheLanguage) {
    // Set before the screen opens, so its first labels are already English: length 0 reads "3 min"
    // and team 32 has its English name.
    Drovane::languageState().isChinese = false;
    openTwoPlayers();
    EXPECT_EQ(text("Canvas/Selectors/TimeSel/Value"), "3 min");
    EXPECT_EQ(text(std::string(kP1) + "/Name"), "Yellow Vikings");
}

}  // namespace
