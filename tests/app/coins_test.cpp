// Coins on the real coin page: packs, the balance held at the top of its range, and the
// free-coin button with the device clock set: first check, the interval to the second, a
// clock set back, a scene's own prize and interval, and the clock past 2038.
#include <chrono>
#include <filesystem>
#include <fstream>

#include "frontend/free_coin_clock.h"
#include "frontend/menu_controller.h"
#include "page_world.h"
#include "support/temp_dir.h"

namespace frontendtest {
namespace {

using namespace std::chrono;
using platform::Device;
using testsupport::TempDir;

const std::string kBalance = "Canvas/Page/Balance/Amount";
const std::string kFree = "Canvas/FreeCoinButton";

// 2026-12-23 12:00:00 UTC, and the free-coin count of that moment.
const Device::Clock::time_point kNoon = sys_days{year{2026} / 12 / 23} + hours{12};
// The free-coin count starts at 08:00 UTC on 1 January 1970, so it runs 8 * 3600 = 28800 s behind
// the usual Unix count.
const std::int64_t kNoonCount = duration_cast<seconds>(kNoon.time_since_epoch()).count() - 8 * 3600;

class CoinPage : public PageWorld {
public:
    // The clock and the balance must be in place before the page opens, since opening it makes the
    // free-coin check and shows the balance.
    void openAt(Device::Clock::time_point now, int balance = 0) {
        device.setNow(now);
        store.writeInt(keys::PlayerMoney, balance);
        open("BuyCoinPack");
    }
};

// The store is credited at the tap while the page still shows the old balance. The figure then
// counts up, is complete by 0.85 s, and the page reloads by 1.1 s.
TEST(CoinPacks, APackAddsItsCoinsAndThePageShowsThemAfterTheReload) {
    struct Case {
        const char* pack;
        int balance, after;
    };
    // The last case would reach 2147485000, beyond a 32-bit int, and must stop at 2147483647
    // instead of wrapping to a negative balance.
    const Case cases[] = {{"100", 0, 100}, {"10000", 0, 10000}, {"2000", 2147483000, 2147483647}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pack);
        CoinPage t;
        t.openAt(kNoon, c.balance);
        t.tap(std::string("Canvas/Pack") + c.pack + "/Buy" + c.pack);
        EXPECT_EQ(t.store.readInt(keys::PlayerMoney), c.after);
        EXPECT_EQ(t.heard("sound/coins"), 1);
        EXPECT_EQ(t.shown(kBalance), std::to_string(c.balance)) << "it counts from the balance it had";
        EXPECT_TRUE(t.active("Canvas/BoughtNote"));
        EXPECT_EQ(t.shown("Canvas/BoughtNote/En"), std::string("Bought ") + c.pack + " coins");
        t.seconds(0.85);
        EXPECT_EQ(t.shown(kBalance), std::to_string(c.after)) << "counted up before the page reloads";
        t.seconds(0.25);
        EXPECT_TRUE(t.reloaded());
        EXPECT_EQ(t.shown(kBalance), std::to_string(c.after));
    }
}

TEST(CoinPacks, TapsBeforeTheReloadAllCountAndStopAtTheTop) {
    CoinPage t;
    t.openAt(kNoon, 2147470000);
    // The first tap gives 2147480000, the second would pass the top by 6353 and is held there, and
    // the third starts from the top and must stay.
    for (int i = 0; i < 3; ++i) t.tap("Canvas/Pack10000/Buy10000");
    EXPECT_EQ(t.store.readInt(keys::PlayerMoney), 2147483647);
}

TEST(CoinPacks, BackSoundsTheTapAndLeadsToTheMenuAfterASecond) {
    CoinPage t;
    t.openAt(kNoon);
    t.tap("Canvas/Page/BackButton");
    EXPECT_EQ(t.heard("sound/tap"), 1);
    // The checks at 0.9 s and 1.1 s bracket the one-second delay.
    t.seconds(0.9);
    EXPECT_FALSE(t.asked("Menu"));
    t.seconds(0.2);
    EXPECT_TRUE(t.asked("Menu"));
}

// With no stored time, the check saves the present one and offers the prize at once. The button
// cannot be pressed during its first second; one press then pays 10 on top of the 5.
TEST(FreeCoins, TheFirstCheckStartsTheClockAndOffersThePrize) {
    CoinPage t;
    t.openAt(kNoon, 5);
    EXPECT_TRUE(t.log.contains("Global System Time is: " + std::to_string(kNoonCount)));
    EXPECT_TRUE(t.log.contains("Initial Timestamp saved..."));
    EXPECT_EQ(t.store.readInt(keys::lastPlayTime), kNoonCount);
    EXPECT_EQ(t.shown(kFree + "/Caption"), "10 free coin every 6 hours!");
    EXPECT_TRUE(t.active(kFree));
    EXPECT_FALSE(t.tap(kFree)) << "not pressable in its first second";
    t.seconds(1);
    EXPECT_TRUE(t.interactable(kFree));
    EXPECT_TRUE(t.tap(kFree));
    t.tap(kFree);  // a second press before the reload gives nothing more
    EXPECT_EQ(t.store.readInt(keys::PlayerMoney), 15);
    t.seconds(1.1);
    EXPECT_TRUE(t.reloaded());
    // The reload checks again, now against the time saved moments ago, so the six hours have not
    // passed and the button stays hidden.
    EXPECT_FALSE(t.active(kFree));
    EXPECT_TRUE(t.log.contains("No prize available. come back later!"));
    EXPECT_EQ(t.shown(kBalance), "15");
}

TEST(FreeCoins, TheMenusGiftPaysAndTheMenuShowsTheStoredBalance) {
    // Uses the plain page world, as the same button also sits on the menu. No time is stored, so
    // this is a first check and the prize is on offer.
    PageWorld t;
    t.device.setNow(kNoon);
    t.store.writeInt(keys::PlayerMoney, 40);
    t.open("Menu");
    EXPECT_EQ(t.shown("Canvas/TopBar/Coins/Value"), "40");
    t.seconds(1);
    EXPECT_TRUE(t.tap("Canvas/FreeCoinsBtn"));
    EXPECT_EQ(t.store.readInt(keys::PlayerMoney), 50);
    t.seconds(1.1);
    EXPECT_TRUE(t.reloaded());
    t.seconds(Drovane::MenuController::kCountSeconds);  // the menu counts up to the new balance
    EXPECT_EQ(t.shown("Canvas/TopBar/Coins/Value"), "50");
    EXPECT_EQ(t.heard("sound/coins"), 1);
    EXPECT_FALSE(t.active("Canvas/FreeCoinsBtn"));
}

TEST(FreeCoins, ThePrizeComesBackAfterTheIntervalToTheSecond) {
    struct Case {
        const char* what;
        // Negative values stand for a device clock that was set back after the time was stored.
        seconds since;  // from the stored time to the check
        bool shown;
    };
    const Case cases[] = {
        {"5 h 59 min 59 s", hours{5} + minutes{59} + seconds{59}, false},
        {"exactly 6 h", hours{6}, true},
        {"a day", hours{24}, true},
        {"clock set back", -hours{1}, false},
        {"clock set back a long way", -hours{24 * 400}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CoinPage t;
        t.store.writeInt(keys::lastPlayTime, static_cast<int>(kNoonCount));
        t.openAt(kNoon + c.since);
        EXPECT_EQ(t.active(kFree), c.shown);
        // An offered prize moves the stored time to the present; a refused one leaves it alone.
        // With the clock set back, the prize therefore returns only once the clock has passed the
        // old stored time by the full interval.
        EXPECT_EQ(t.store.readInt(keys::lastPlayTime), c.shown ? kNoonCount + c.since.count() : kNoonCount);
        EXPECT_TRUE(t.log.contains(c.shown ? "Wow, welcome back. You won something!" : "No prize available. come back later!"));
    }
}

// A page of its own with the game's free-coin button part, given another prize and interval.
class GiftPage {
public:
    // Builds a scene directory holding one page. The link to the game's own parts lets the
    // "free_coin_button" part resolve, and "set" replaces its prize with 25 and its interval with
    // 12 hours. The stream is a temporary that closes at the end of the statement, so the file is
    // complete before a world loads it.
    GiftPage() {
        std::filesystem::create_directory_symlink(testsupport::GameWorld::realScenes() / "parts", scenes.path() / "parts");
        std::ofstream(scenes.path() / "Gift.scene.json") << R"({"objects": [
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
              {"part": "free_coin_button", "name": "FreeCoinButton",
               "set": {"FreeCoinController.prizeAmount": 25, "FreeCoinController.prizeTimeInterval": 12}}]}]})";
    }
    TempDir scenes;
};

TEST(FreeCoins, AScenesOwnPrizeAndIntervalAndTheChineseCaption) {
    // Kept outside the loop so the directory exists for as long as either world reads from it.
    GiftPage gift;
    for (bool chinese : {false, true}) {
        PageWorld t(gift.scenes.path());
        Drovane::languageState().isChinese = chinese;
        t.device.setNow(kNoon);
        // One second short of 12 * 3600 = 43200 s. The refusal leaves the store unchanged, and the
        // second opening then tests exactly 43200.
        t.store.writeInt(keys::lastPlayTime, static_cast<int>(kNoonCount - 12 * 3600 + 1));
        t.store.writeInt(keys::PlayerMoney, 100);
        t.open("Gift");
        EXPECT_FALSE(t.active(kFree)) << "11 h 59 min 59 s: not yet";
        t.store.writeInt(keys::lastPlayTime, static_cast<int>(kNoonCount - 12 * 3600));
        t.open("Gift");
        t.seconds(1);
        EXPECT_EQ(t.shown(kFree + "/Caption"), chinese ? "每 12 小時免費 25 金幣!" : "25 free coin every 12 hours!");
        t.tap(kFree);
        EXPECT_EQ(t.store.readInt(keys::PlayerMoney), 125);
    }
}

// The store holds an int while the clock counts in 64 bits. A time folded by storedFreeCoinTime
// must still give the true signed difference in secondsSinceStored, on either side of the 32-bit
// limit and across it.
TEST(FreeCoinClock, KeepsGivingAtTheIntervalPast2038WithReadableStoredValues) {
    const std::int64_t last32 = 2147483647;  // 2038-01-19 11:14:07 UTC on the free-coin clock
    struct Case {
        std::int64_t stored, now, since;
    };
    // In the second case the time is stored 100 s before the limit and read 21500 s after it,
    // which must come out as 21600, exactly six hours. The last two have the clock set back and
    // must stay negative, not turn into a huge wait already served.
    const Case cases[] = {
        {kNoonCount, kNoonCount + 21600, 21600},
        {last32 - 100, last32 + 21500, 21600},  // across the edge
        {last32 + 1000, last32 + 1000 + 21599, 21599},
        {kNoonCount, kNoonCount - 60, -60},
        {last32 + 5, last32 - 5, -10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        const int kept = Drovane::storedFreeCoinTime(c.stored);
        EXPECT_EQ(Drovane::secondsSinceStored(c.now, kept), c.since);
    }
    EXPECT_EQ(Drovane::storedFreeCoinTime(kNoonCount), kNoonCount) << "values before 2038 are kept as they are";
    // Fixes the origin of the count: 08:00 UTC on the first day of 1970 is zero.
    EXPECT_EQ(Drovane::freeCoinSeconds(sys_days{year{1970} / 1 / 1} + hours{8}), 0);
}

TEST(FreeCoins, AButtonOfferedAfter2038GivesThePrizeAndHidesAgain) {
    const Device::Clock::time_point in2040 = sys_days{year{2040} / 6 / 1} + hours{9};
    CoinPage t;
    // Seven hours before the check, so the six-hour interval has passed. The time goes through the
    // same folding the game uses, because the plain count no longer fits an int in 2040.
    t.store.writeInt(keys::lastPlayTime, Drovane::storedFreeCoinTime(Drovane::freeCoinSeconds(in2040 - hours{7})));
    t.openAt(in2040);
    EXPECT_TRUE(t.active(kFree));
    t.seconds(1);
    t.tap(kFree);
    t.seconds(1.1);
    EXPECT_EQ(t.store.readInt(keys::PlayerMoney), 10);
    EXPECT_FALSE(t.active(kFree));
}

}  // namespace
}  // namespace frontendtest
