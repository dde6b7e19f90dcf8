// The league list on its real scene: the catalogue, the cards' labels, the fee taken with
// the balance counting down, too few coins, one entry at a time, and the ways back.
#include <cmath>

#include "frontend/league_controller.h"
#include "frontend/league_manager.h"
#include "frontend/league_properties.h"
#include "page_world.h"

namespace frontendtest {
namespace {

using Drovane::LeagueController;
using Drovane::LeagueManager;
using Drovane::LeagueProperties;

const std::string kBalance = "Canvas/Page/Balance/Amount";
// The scene names a card after its league's id, counted from 0, so one number picks both the card
// and its catalogue row.
std::string card(int id) { return "Canvas/League" + std::to_string(id); }

// Built as a local object inside each test, not as a gtest fixture, so that one test can run
// several cases, each in a fresh world with its own store, log and sounds.
class LeagueList : public PageWorld {
public:
    // The balance is stored before the scene opens, so the page comes up already showing it.
    void openWith(int balance) {
        store.writeInt(keys::PlayerMoney, balance);
        open("Leagues");
    }
    LeagueController& controller() { return component<LeagueController>("LeagueController"); }
};

// Ids 0 to 8 have rows of their own. The ids 9, -1 and 1000 lie just past the end, below zero and
// far outside, and must all give the same 100, 50, 120 instead of failing.
TEST(LeagueCatalogue, NineLeaguesAndTheDefaultRowForAnyOtherId) {
    struct Row {
        int id;
        float prize, fee, length;
    };
    const Row rows[] = {{0, 25, 0, 120},     {1, 80, 25, 60},     {2, 150, 50, 120},  {3, 500, 200, 150},
                        {4, 1000, 300, 180}, {5, 1500, 500, 90},  {6, 800, 250, 120}, {7, 1500, 500, 90},
                        {8, 5000, 2000, 120}, {9, 100, 50, 120},  {-1, 100, 50, 120}, {1000, 100, 50, 120}};
    EXPECT_EQ(LeagueManager::totalLeagues, 9);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        const auto s = LeagueManager::GetLeaguesSettings(r.id);
        EXPECT_EQ(s.prize, r.prize);
        EXPECT_EQ(s.entryFee, r.fee);
        EXPECT_EQ(s.duration, r.length);
    }
}

TEST(LeagueList, EachCardCarriesItsCatalogueLeagueAndLabelsInBothLanguages) {
    for (bool chinese : {false, true}) {
        LeagueList t;
        // The language is chosen before the scene opens, so the labels are checked as the page
        // first shows them.
        Drovane::languageState().isChinese = chinese;
        t.openWith(0);
        EXPECT_EQ(t.engine.time().timeScale, 1);
        EXPECT_EQ(t.engine.time().fixedDeltaTime, 0.02);
        for (int id = 0; id < LeagueManager::totalLeagues; ++id) {
            SCOPED_TRACE(id);
            const auto& lp = t.component<LeagueProperties>(card(id));
            // Expected values are read from the catalogue, so this checks only that card and
            // catalogue agree; the figures themselves are pinned by the catalogue test above.
            const auto want = LeagueManager::GetLeaguesSettings(id);
            EXPECT_EQ(lp.leagueID, id);
            EXPECT_EQ(lp.leaguePrize, want.prize);
            EXPECT_EQ(lp.leagueEntryfee, want.entryFee);
            EXPECT_EQ(lp.leagueDuration, want.duration);
        }
        // League 3 has three different figures, 200, 500 and 150, so a label showing the wrong one
        // is noticed.
        const std::string fee = t.shown(card(3) + "/Fee"), prize = t.shown(card(3) + "/Prize"),
                          length = t.shown(card(3) + "/Duration");
        if (chinese) {
            EXPECT_EQ(fee, "參加費用: 200");
            EXPECT_EQ(prize, "獎金: 500");
            EXPECT_EQ(length, "比賽時間: 150 秒");
        } else {
            EXPECT_EQ(fee, "Entry fee: 200");
            EXPECT_EQ(prize, "Prize: 500");
            EXPECT_EQ(length, "Duration: 150 Sec");
        }
    }
}

TEST(LeagueList, TheFeeIsTakenWithACountDownAndTheTableOpens) {
    struct Case {
        const char* what;
        int balance, league, left;
    };
    // The new balance is the old one less the fee: 1000 - 200 = 800, and 200 - 200 = 0 because an
    // exact match is enough. The last case starts at the largest 32-bit int, which a float would
    // round up to 2147483648, so a count done in floats would show more than the player had.
    const Case cases[] = {
        {"ordinary", 1000, 3, 800},
        {"fee equal to the balance", 200, 3, 0},
        {"free league", 7, 0, 7},
        {"near the top of the range", 2147483647, 8, 2147481647},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LeagueList t;
        t.openWith(c.balance);
        EXPECT_EQ(t.shown(kBalance), std::to_string(c.balance));
        ASSERT_TRUE(t.tap(card(c.league)));
        const auto& lp = t.component<LeagueProperties>(card(c.league));
        EXPECT_TRUE(t.log.contains("LeagueProperties ID: " + std::to_string(c.league)));
        EXPECT_TRUE(t.log.contains("LeagueProperties EntryFee: " + std::to_string(lp.leagueEntryfee)));
        EXPECT_TRUE(t.log.contains("LeagueProperties Prize: " + std::to_string(lp.leaguePrize)));
        EXPECT_TRUE(t.log.contains("LeagueProperties Duration: " + std::to_string(lp.leagueDuration)));
        EXPECT_EQ(t.heard("sound/tap"), 1);
        // The tap is heard at once, but nothing is stored yet; the fee and the league's keys are
        // written within the next quarter second.
        EXPECT_FALSE(t.store.contains(keys::LeagueID));
        t.seconds(0.25);
        EXPECT_EQ(t.store.readInt(keys::PlayerMoney), c.left);
        EXPECT_EQ(t.store.readInt(keys::IsLeague), 1);
        EXPECT_EQ(t.store.readInt(keys::LeaguePrize), lp.leaguePrize);
        EXPECT_EQ(t.store.readInt(keys::LeagueID), c.league);
        EXPECT_EQ(t.store.readInt(keys::LeagueDuration), lp.leagueDuration);
        // Counting down: never outside the two ends, and ending exactly on the new balance.
        for (int frame = 0; frame < 55; ++frame) {
            // Read as long long so that a figure above the int range fails the comparison below;
            // std::stoi would throw instead. In the free league both ends are 7, so the amount
            // must stand still.
            const long long shown = std::stoll(t.shown(kBalance));
            EXPECT_LE(shown, c.balance);
            EXPECT_GE(shown, c.left);
            t.frames(1);
        }
        // The tap is now about 1.37 s old: 0.25 s, 55 frames at 60 a second, and 0.2 s. The count
        // must be over while the table is still not asked for; 0.4 s later it must be.
        t.seconds(0.2);
        EXPECT_EQ(t.shown(kBalance), std::to_string(c.left));
        EXPECT_EQ(t.heard("sound/coins"), 1);
        EXPECT_FALSE(t.asked("Game"));
        t.seconds(0.4);
        EXPECT_TRUE(t.asked("Game"));
    }
}

// One coin short of the fee of 200; with the case of a fee equal to the balance, this fixes the
// limit on both sides.
TEST(LeagueList, TooFewCoinsTakesNothingAndSaysSo) {
    LeagueList t;
    t.openWith(199);
    t.tap(card(3));
    // Longer than the roughly 1.8 s within which a paid entry asks for the table, so its absence
    // below means a refusal and not a delay.
    t.seconds(2);
    // The card's details are logged even when the entry is refused.
    EXPECT_TRUE(t.log.contains("LeagueProperties ID: 3"));
    EXPECT_TRUE(t.log.contains("LeagueProperties Duration: 150"));
    EXPECT_EQ(t.store.readInt(keys::PlayerMoney), 199);
    // Asks whether the keys exist, since reading a value could not tell an untouched key from a
    // stored default.
    for (auto key : {keys::IsLeague, keys::LeagueID, keys::LeaguePrize, keys::LeagueDuration})
        EXPECT_FALSE(t.store.contains(key)) << key;
    EXPECT_EQ(t.heard("sound/tap"), 0);
    EXPECT_EQ(t.heard("sound/coins"), 0);
    EXPECT_EQ(t.heard("sound/no-money"), 1);
    EXPECT_FALSE(t.asked("Game"));
    EXPECT_EQ(t.shown(kBalance), "199");
}

// The refusal's sound is the page's hint alone: a league entered right after it still sounds
// its tap and its coins.
TEST(LeagueList, ARefusedCardLeavesTheNextEntryItsSounds) {
    LeagueList t;
    // 199 coins are too few for league 3, which costs 200, but enough for league 2, which costs
    // 50.
    t.openWith(199);
    t.tap(card(3));
    t.frames(2);
    t.tap(card(2));
    t.seconds(1);
    EXPECT_EQ(t.heard("sound/no-money"), 1);
    EXPECT_EQ(t.heard("sound/tap"), 1);
    EXPECT_EQ(t.heard("sound/coins"), 1);
    EXPECT_EQ(t.store.readInt(keys::LeagueID), 2);
}

TEST(LeagueList, TheHintShowsForAMoment) {
    LeagueList t;
    t.openWith(10);
    EXPECT_FALSE(t.active("Canvas/NotEnoughHint/Message"));
    t.tap(card(1));
    EXPECT_TRUE(t.active("Canvas/NotEnoughHint/Message"));
    // The message is up straight after the tap and must be gone 1.6 s later.
    t.seconds(1.6);
    EXPECT_FALSE(t.active("Canvas/NotEnoughHint/Message"));
}

TEST(LeagueList, OneEntryAtATime) {
    // Taps that each alone could be paid for, and back and Escape while the fee is taken:
    // one fee, one match, never below zero.
    LeagueList t;
    // 300 pays for league 3 (200) or league 4 (300), but not for both; a second fee of 200 would
    // leave -100.
    t.openWith(300);
    t.tap(card(3));
    t.frames(3);
    t.tap(card(4));
    t.tap(card(3));
    t.tap("Canvas/Page/BackButton");
    t.seconds(0.3);
    // The first fee is gone by now and 100 coins remain, enough for league 2's fee of 50, so only
    // the entry already under way can turn this tap down.
    t.tap(card(2));
    t.engine.input().queueKey("Escape", true);
    t.frames(1);
    t.engine.input().queueKey("Escape", false);
    EXPECT_EQ(t.store.readInt(keys::PlayerMoney), 100);
    EXPECT_EQ(t.store.readInt(keys::LeagueID), 3);
    EXPECT_EQ(t.heard("sound/coins"), 1);
    // Runs past the moment the table opens, so a late second fee or a delayed way back to the
    // set-up screen would show up below.
    t.seconds(1.5);
    EXPECT_TRUE(t.asked("Game"));
    EXPECT_FALSE(t.asked("Config"));
    EXPECT_EQ(t.store.readInt(keys::PlayerMoney), 100);
}

// Each way out gets its own world, because the request for Config made by the first would
// otherwise satisfy the check of the second.
TEST(LeagueList, BackTakesASecondWithoutASoundAndEscapeLeavesAtOnce) {
    {
        LeagueList t;
        t.openWith(50);
        t.tap("Canvas/Page/BackButton");
        t.seconds(0.9);
        EXPECT_FALSE(t.asked("Config"));
        EXPECT_TRUE(t.audio.plays().empty());
        t.seconds(0.2);
        EXPECT_TRUE(t.asked("Config"));
    }
    {
        LeagueList t;
        t.openWith(50);
        t.engine.input().queueKey("Escape", true);
        t.frames(1);
        EXPECT_TRUE(t.asked("Config"));
    }
}

}  // namespace
}  // namespace frontendtest
