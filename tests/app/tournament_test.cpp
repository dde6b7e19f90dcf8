/*
 * Runs the tournament screen against a store that holds the whole bracket: the teams, the level,
 * the last result and the winners of each round. Opening the screen draws a new bracket or fills
 * in the round that the stored level and result have decided, so tests write keys, call open() and
 * then read back both keys and flags. Because the store outlives a screen, opening again continues
 * the same tournament. Taps and keys then lead on to a match, back to the menu or to the next
 * level.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "frontend/frontend_state.h"
#include "frontend/tournament_manager.h"
#include "platform/core/input.h"
#include "platform/ui/render.h"
#include "screens.h"
#include "store/keys.h"

namespace {

namespace keys = Drovane::keys;
using Drovane::TournamentManager;

struct TournamentTest : ::testing::Test, screentest::Screens {
    // Clearing the log and the sounds limits later checks to this opening. A failed ASSERT leaves
    // only this function, so the calling test goes on after a failed load.
    void open() {
        log.clear();
        audio.clear();
        ASSERT_TRUE(load("Tournament")) << lastError;
    }
    // A bracket stored as after `level` matches, side one's last one won or not.
    void storeBracket(int level, int result) {
        // Neighbouring slots play each other, so pair 0 is side one's team 3 against team 0. The
        // expected winners in the tests rest on this order.
        const int teams[] = {3, 0, 1, 2, 4, 5, 6, 7};
        for (int i = 0; i < 8; ++i) store.writeInt(keys::tournamentTeams(i), teams[i]);
        store.writeInt(keys::TorunamentLevel, level);
        store.writeInt(keys::TorunamentMatchResult, result);
    }
    std::vector<int> slots() {
        std::vector<int> out;
        // The default of -1 makes a missing key stand out, since 0 is a valid team.
        for (int i = 0; i < 8; ++i) out.push_back(store.readInt(keys::tournamentTeams(i), -1));
        return out;
    }
    platform::Renderer& slot(const std::string& name) { return *object("Bracket/" + name)->getComponent<platform::Renderer>(); }
    std::string flagOn(const std::string& name) { return slot(name).material.mainTexture.name; }
    // A tap only asks for the new scene; the frame stepped here lets the change happen before the
    // id is compared.
    bool asked(const std::string& id) {
        frames(1);
        return scene().id() == id;
    }
    // Presses and releases the key: its frame sees it go down.
    void key(const char* name) {
        engine.input().queueKey(name, true);
        frames(1);
        // The release is only queued and reaches the game with the next frame that is stepped.
        engine.input().queueKey(name, false);
    }
    // Samples the bracket's keys: level, result, the first and last team, and one key from each
    // list of results and winners.
    bool bracketKeysGone() {
        for (auto k : {std::string(keys::TorunamentLevel), std::string(keys::TorunamentMatchResult), keys::tournamentTeams(0),
                       keys::tournamentTeams(7), keys::matchResultsLevelA(0), keys::winnersLevelA(3), keys::matchResultsLevelB(1),
                       keys::winnersLevelB(0)})
            if (store.contains(k)) return false;
        return true;
    }
};

TEST_F(TournamentTest, TheDrawPutsSideOneFirstAndMovesEveryOtherTeamFromItsPlace) {
    struct Case {
        int team;
        std::vector<int> opponents;  // in ascending order, before the shuffle
    };
    // The field is side one's team and the seven lowest others. Team 3 lies among the first eight,
    // so 7 joins to fill its place; team 9 lies outside them, so 0 to 6 are enough.
    const Case cases[] = {{3, {0, 1, 2, 4, 5, 6, 7}}, {9, {0, 1, 2, 3, 4, 5, 6}}};
    for (const Case& c : cases)
        for (std::uint32_t seed = 1; seed <= 12; ++seed) {
            store.writeInt(keys::PlayerFlag, c.team);
            engine.random().seed(seed);
            open();
            std::vector<int> drawn = slots();
            EXPECT_EQ(drawn[0], c.team);
            std::vector<int> rest(drawn.begin() + 1, drawn.end());
            // No opponent may stay where the ascending list had it: for team 3, slot 4 must not
            // hold team 4. Sorting afterwards shows that the shuffle neither lost nor doubled a
            // team.
            for (std::size_t i = 0; i < rest.size(); ++i) EXPECT_NE(rest[i], c.opponents[i]) << "seed " << seed;
            std::sort(rest.begin(), rest.end());
            EXPECT_EQ(rest, c.opponents) << "seed " << seed;
            EXPECT_EQ(flagOn("A0"), "flag/" + std::to_string(c.team));
            EXPECT_FALSE(slot("B0").enabled());
            EXPECT_EQ(text("Canvas/StartBtn/Text"), "開始");
            EXPECT_TRUE(interactable("Canvas/StartBtn"));
        }
}

TEST_F(TournamentTest, StartPlaysTheQuarterFinalWithTheDrawnTeams) {
    store.writeInt(keys::PlayerFlag, 5);
    // Starts from the other mode, so that reading 0 after the tap proves the Start button wrote
    // it.
    store.writeInt(keys::GameMode, 1);
    open();
    ASSERT_TRUE(tap("Canvas/StartBtn"));
    EXPECT_EQ(store.readInt(keys::PlayerFlag), 5);
    EXPECT_EQ(store.readInt(keys::OpponentFlag), store.readInt(keys::tournamentTeams(1)));
    EXPECT_EQ(store.readInt(keys::GameMode, -1), 0);
    EXPECT_EQ(taps(), 1);
    EXPECT_TRUE(asked("Game"));
}

TEST_F(TournamentTest, TheLevelOneBracketShownTwiceShowsTheSameSemiFinalists) {
    storeBracket(1, 1);
    open();
    std::vector<int> first;
    for (int j = 0; j < 4; ++j) first.push_back(store.readInt(keys::winnersLevelA(j), -1));
    EXPECT_EQ(first[0], 3) << "side one won its quarter-final";
    EXPECT_TRUE(slot("B0").enabled());
    EXPECT_EQ(flagOn("B0"), "flag/3");
    EXPECT_EQ(text("Canvas/StartBtn/Text"), "繼續");
    for (std::uint32_t seed : {7u, 8u, 9u}) {
        // The other pairs are decided by chance. With a new seed, a screen that drew them again
        // could give other winners, so equal values show that the stored ones are reused.
        engine.random().seed(seed);
        key("Escape");
        ASSERT_EQ(scene().id(), "Menu");
        open();
        for (int j = 0; j < 4; ++j) EXPECT_EQ(store.readInt(keys::winnersLevelA(j), -1), first[static_cast<std::size_t>(j)]);
    }
    ASSERT_TRUE(tap("Canvas/StartBtn"));
    EXPECT_EQ(store.readInt(keys::PlayerFlag), 3);
    // Side one comes from pair 0, so its semi-final opponent is the winner of pair 1.
    EXPECT_EQ(store.readInt(keys::OpponentFlag), first[1]);
    EXPECT_TRUE(asked("Game"));
}

TEST_F(TournamentTest, ALostQuarterFinalEndsAtTheMenuWithoutAMatch) {
    storeBracket(1, 0);
    open();
    EXPECT_EQ(store.readInt(keys::winnersLevelA(0)), 0) << "the computer's team of pair 0 goes on";
    EXPECT_EQ(flagOn("B0"), "flag/0");
    EXPECT_LT(slot("A0").material.color.r, 1) << "side one's team is out, drawn greyed";
    EXPECT_FLOAT_EQ(slot("A1").material.color.r, 1);
    // With the exit hidden, the start button is the way out, and its tap also clears the bracket.
    EXPECT_FALSE(object("Canvas/ExitBtn")->activeSelf());
    EXPECT_EQ(text("Canvas/StartBtn/Text"), "返回主選單");
    ASSERT_TRUE(tap("Canvas/StartBtn"));
    EXPECT_TRUE(bracketKeysGone());
    EXPECT_TRUE(asked("Menu"));
}

TEST_F(TournamentTest, TheFinalPaysFiveThousandOnceAndHeldInRange) {
    storeBracket(1, 1);
    open();
    // Raises the level as a won semi-final would; the stored result is still 1. The first opening
    // was needed to store the quarter-final winners that this round builds on.
    store.writeInt(keys::TorunamentLevel, 2);
    open();  // the semi-final is decided
    EXPECT_EQ(store.readInt(keys::winnersLevelB(0)), 3);
    EXPECT_TRUE(slot("C1").enabled());
    store.writeInt(keys::TorunamentLevel, 3);
    store.writeInt(keys::PlayerMoney, 300);
    open();
    EXPECT_EQ(flagOn("D0"), "flag/3");
    EXPECT_EQ(text("Canvas/StartBtn/Text"), "完成");
    EXPECT_FALSE(object("Canvas/ExitBtn")->activeSelf());
    ASSERT_TRUE(tap("Canvas/StartBtn"));
    ASSERT_TRUE(tap("Canvas/StartBtn")) << "a second tap in the same frame";
    // 300 + 5000 = 5300; a prize paid by both taps would give 10300.
    EXPECT_EQ(store.readInt(keys::PlayerMoney), 5300);
    EXPECT_TRUE(bracketKeysGone());
    EXPECT_TRUE(asked("Menu"));

    storeBracket(3, 1);
    // The finalist is written by hand because the tap above removed the winners' keys and
    // storeBracket does not write them.
    store.writeInt(keys::winnersLevelB(0), 3);
    // Adding 5000 here would pass INT_MAX, so the sum has to stop at the largest int instead of
    // wrapping.
    store.writeInt(keys::PlayerMoney, INT_MAX - 10);
    open();
    ASSERT_TRUE(tap("Canvas/StartBtn"));
    EXPECT_EQ(store.readInt(keys::PlayerMoney), INT_MAX);
}

TEST_F(TournamentTest, ALostFinalCrownsTheOtherFinalistAndPaysNothing) {
    Drovane::languageState().isChinese = false;
    storeBracket(3, 0);
    store.writeInt(keys::winnersLevelB(0), 3);
    store.writeInt(keys::winnersLevelB(1), 6);
    open();
    EXPECT_EQ(flagOn("D0"), "flag/6");
    EXPECT_EQ(text("Canvas/StartBtn/Text"), "Oh No!!");
    ASSERT_TRUE(tap("Canvas/StartBtn"));
    // The test never writes the money, so the default coming back means that no prize was stored,
    // not even a zero.
    EXPECT_EQ(store.readInt(keys::PlayerMoney, -1), -1);
    EXPECT_TRUE(bracketKeysGone());
}

TEST_F(TournamentTest, ALevelBeyondTheFinalFillsNothingAndOnlyTheExitActs) {
    storeBracket(4, 1);
    open();
    for (const char* s : {"B0", "C0", "D0"}) EXPECT_FALSE(slot(s).enabled()) << s;
    // The tap itself is refused, so the level stays at 4 and the screen stays open.
    EXPECT_FALSE(tap("Canvas/StartBtn"));
    frames(2);
    EXPECT_EQ(scene().id(), "Tournament");
    EXPECT_EQ(store.readInt(keys::TorunamentLevel), 4);
    ASSERT_TRUE(tap("Canvas/ExitBtn"));
    EXPECT_TRUE(bracketKeysGone());
    EXPECT_TRUE(asked("Menu"));
}

TEST_F(TournamentTest, TestKeysCountMatchesUpToTheFinalOnly) {
    store.writeInt(keys::PlayerFlag, 3);
    open();
    // W counts a match as won and L as lost. Each raises the level by one and stores the result
    // without a match being played.
    key("W");
    EXPECT_EQ(scene().id(), "Tournament");
    EXPECT_EQ(Drovane::frontendState().torunamentLevel, 1);
    EXPECT_EQ(store.readInt(keys::TorunamentLevel), 1);
    EXPECT_EQ(store.readInt(keys::TorunamentMatchResult), 1);
    key("L");
    EXPECT_EQ(store.readInt(keys::TorunamentLevel), 2);
    EXPECT_EQ(store.readInt(keys::TorunamentMatchResult), 0);
    key("W");
    EXPECT_EQ(Drovane::frontendState().torunamentLevel, 3);
    // The level is already 3, so neither key may raise it.
    key("W");
    key("L");
    EXPECT_EQ(store.readInt(keys::TorunamentLevel), 3) << "no key counts once the final is played";
    key("P");
    EXPECT_TRUE(log.contains("Team 0 Flag Index = 3"));
    EXPECT_TRUE(log.contains("Winners B 1 Flag Index = " + std::to_string(store.readInt(keys::winnersLevelB(1)))));
    key("R");
    EXPECT_EQ(scene().id(), "Tournament");
    key("Escape");
    EXPECT_EQ(scene().id(), "Menu");
    EXPECT_EQ(store.readInt(keys::TorunamentLevel), 3) << "Escape keeps the tournament";
}

}  // namespace
