// The shop's three pages on their real scenes: the hub's ways on, the team and formation
// shops' locks, labels and purchases, taps during the reload, and what a purchase unlocks.
#include "frontend/formation_controller.h"
#include "frontend/shop_controller.h"
#include "frontend/shop_item_properties.h"
#include "page_world.h"
#include "teams/formation_manager.h"
#include "teams/teams_manager.h"

namespace frontendtest {
namespace {

using Drovane::FormationManager;
using Drovane::TeamsManager;

const std::string kBalance = "Canvas/Page/Balance/Amount";
const std::string kBack = "Canvas/Page/BackButton";
std::string team(int id) { return "Canvas/Team" + std::to_string(id); }
// The paths carry the item's place in its own table, counted from 0; the key a purchase is stored
// under is numbered differently for teams.
std::string formation(int id) { return "Canvas/Formation" + std::to_string(id); }

class Shop : public PageWorld {
public:
    // The balance is stored before the page opens, because the page shows the amount it found on
    // opening and takes a new one only with a reload.
    void openWith(const std::string& page, int balance) {
        store.writeInt(keys::PlayerMoney, balance);
        open(page);
    }
    // The page's short messages, and what the bought one says in both languages.
    bool saysBought() { return active("Canvas/BoughtHint/Message"); }
    bool saysNotEnough() { return active("Canvas/NotEnoughHint/Message"); }
    std::pair<std::string, std::string> boughtText() {
        return {shown("Canvas/BoughtHint/Message/Caption/En"), shown("Canvas/BoughtHint/Message/Caption/Ch")};
    }
    // True only when every sign of an owned team agrees: no tap taken, star on, lock and price
    // off, the unlocked card and the green text in either language. One wrong sign gives false, so
    // false alone does not prove that a team looks properly locked.
    bool teamShowsUnlocked(int id) {
        const auto& status = component<platform::UIText>(team(id) + "/Status");
        return !interactable(team(id)) && active(team(id) + "/Badges/starIcon") && !active(team(id) + "/Badges/lock") &&
               !active(team(id) + "/ButtonLabel") &&
               component<platform::UIImage>(team(id)).texture.name == "card/unlocked" &&
               (status.text == "Unlocked!" || status.text == "已解鎖!") && status.color.g == 1 && status.color.r == 0 &&
               status.color.b == 0;
    }
};

TEST(ShopHub, ShowsTheBalanceAndEachWayOnSoundsTheTapAndWaitsASecond) {
    const std::pair<const char*, const char*> ways[] = {
        {"Canvas/TeamsButton", "ShopTeam"}, {"Canvas/FormationsButton", "ShopFormation"}, {kBack.c_str(), "Menu"}};
    for (auto [button, next] : ways) {
        SCOPED_TRACE(next);
        // Each way on starts from a freshly opened hub, so the sound count of 1 and the scene
        // asked for belong to this button alone.
        Shop t;
        t.openWith("Shop", 321);
        EXPECT_EQ(t.shown(kBalance), "321");
        t.tap(button);
        EXPECT_EQ(t.heard("sound/tap"), 1);
        // The two waits close in on the second: nothing may be asked for at 0.9 s, and it must
        // have happened by 1.1 s.
        t.seconds(0.9);
        EXPECT_FALSE(t.asked(next));
        t.seconds(0.2);
        EXPECT_TRUE(t.asked(next));
    }
}

TEST(TeamShop, EveryTeamShowsLockedOrUnlockedAsTheTableSaysInBothLanguages) {
    for (bool chinese : {false, true}) {
        SCOPED_TRACE(chinese ? "Chinese" : "English");
        Shop t;
        // Set before the page opens, so that its first display is already in this language.
        Drovane::languageState().isChinese = chinese;
        t.openWith("ShopTeam", 0);
        EXPECT_EQ(t.component<Drovane::ShopController>("ShopController").totalItemsForSale.size(),
                  static_cast<std::size_t>(TeamsManager::teams));
        for (int id = 0; id < TeamsManager::teams; ++id) {
            SCOPED_TRACE(id);
            // A team's index is 101 plus its id, while a formation uses its id as it is. Team 1 is
            // therefore stored as "shopItem-102" and formation 1 as "shopItem-1", and the two
            // shops never share a key for the same id.
            EXPECT_EQ(t.component<Drovane::ShopItemProperties>(team(id)).itemIndex, 101 + id);
            EXPECT_EQ(t.shown(team(id) + "/ButtonLabel"), chinese ? "解鎖需150金幣" : "Unlock for 150 coin");
            // What is free comes from the team table, not from a list kept here. The store holds
            // only the balance, so an unlocked team is one that was open from the start.
            const bool free = TeamsManager::getTeamSettings(id, t.store).unlocked == 1;
            EXPECT_EQ(t.teamShowsUnlocked(id), free);
            if (free) {
                EXPECT_EQ(t.shown(team(id) + "/Status"), chinese ? "已解鎖!" : "Unlocked!");
            } else {
                // The lock and the price are checked by themselves, since teamShowsUnlocked is
                // false as soon as a single sign is missing.
                EXPECT_TRUE(t.active(team(id) + "/Badges/lock"));
                EXPECT_TRUE(t.active(team(id) + "/ButtonLabel")) << "the price shows where it applies";
            }
        }
        EXPECT_EQ(t.shown(team(12) + "/Name"), chinese ? "峽灣狼" : "Fjord Wolves") << "the names the set-up screen uses";
        EXPECT_TRUE(t.store.entries().size() == 1) << "only the balance: a free team writes no key";
    }
}

// The purchase table, for both shops: what the balance and the price leave behind.
struct PurchaseCase {
    const char* page;
    int id;
    std::string item;
    std::string key;
    // The stored coins before and after the tap: 150 less a price of 150 leaves 0, and a refused
    // purchase leaves the balance as it was.
    int balance, left;
    bool bought;
    std::string name;  // as the item shows it, which the bought message repeats
};

TEST(ShopPurchase, TakesThePriceRecordsTheItemAndReloadsOrDoesNothing) {
    // The rows sit at the edges of the price. Exactly 150 buys a team and 149 does not; 200 buys
    // formation 3 and 199 does not. The largest 32-bit balance, 2147483647, must come down by 150
    // to 2147483497.
    const PurchaseCase cases[] = {
        {"ShopTeam", 1, team(1), "shopItem-102", 150, 0, true, "Red Storm"},
        {"ShopTeam", 1, team(1), "shopItem-102", 149, 149, false, "Red Storm"},
        {"ShopTeam", 31, team(31), "shopItem-132", 2147483647, 2147483497, true, "Red Chequers"},
        {"ShopFormation", 3, formation(3), "shopItem-3", 200, 0, true, "1-4-0"},
        {"ShopFormation", 3, formation(3), "shopItem-3", 199, 199, false, "1-4-0"},
        {"ShopFormation", 1, formation(1), "shopItem-1", 5000, 4900, true, "1-3-1"},
    };
    for (const PurchaseCase& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " " + c.item + " on " + std::to_string(c.balance));
        Shop t;
        t.openWith(c.page, c.balance);
        t.tap(c.item);
        // Taken from the page as it stands before the reload, and used only until then.
        const auto& item = t.component<Drovane::ShopItemProperties>(c.item);
        EXPECT_TRUE(t.log.contains("ShopItemProperties ID: " + std::to_string(item.itemIndex)));
        EXPECT_TRUE(t.log.contains("ShopItemProperties Price: " + std::to_string(item.itemPrice)));
        // The store changes with the tap itself, a second before the page shows it.
        EXPECT_EQ(t.store.readInt(keys::PlayerMoney), c.left);
        EXPECT_EQ(t.store.contains(c.key), c.bought);
        EXPECT_EQ(t.heard("sound/coins"), c.bought ? 1 : 0);
        EXPECT_EQ(t.heard("sound/no-money"), c.bought ? 0 : 1);
        EXPECT_EQ(t.shown(kBalance), std::to_string(c.balance)) << "the balance changes only with the reload";
        EXPECT_EQ(t.saysBought(), c.bought);
        EXPECT_EQ(t.saysNotEnough(), !c.bought);
        if (c.bought) {
            EXPECT_EQ(t.boughtText(), std::make_pair("Bought " + c.name, "已購買 " + c.name)) << "at once, before the reload";
        }
        // Together with the next wait this makes 1.1 s, so the reload must fall between 0.95 s and
        // 1.1 s after the tap.
        t.seconds(0.95);
        EXPECT_EQ(t.saysBought(), c.bought) << "until the reload";
        t.seconds(0.15);
        // Only a purchase reloads the page. After a refusal the balance shown is still right,
        // because left equals balance in those rows.
        EXPECT_EQ(t.reloaded(), c.bought);
        EXPECT_EQ(t.shown(kBalance), std::to_string(c.left));
        // An owned item takes no more taps, while a refused one stays open for another try.
        EXPECT_EQ(!t.interactable(c.item), c.bought);
        if (std::string(c.page) == "ShopTeam") {
            EXPECT_EQ(t.teamShowsUnlocked(c.id), c.bought);
        } else {
            EXPECT_EQ(t.active(c.item + "/unlock"), c.bought);
            EXPECT_EQ(t.active(c.item + "/Lock"), !c.bought);
        }
    }
}

// The refusal's sound does not take the next purchase's: a formation bought right after a
// refused one sounds its coins.
TEST(ShopPurchase, ARefusedItemLeavesTheNextPurchaseItsSound) {
    Shop t;
    // Formation 4 costs more than 250 and is refused; formation 3 costs 200, which leaves the 50
    // checked at the end.
    t.openWith("ShopFormation", 250);
    t.tap(formation(4));
    // Lets the refusal run for two frames, so its sound is under way when the next tap comes.
    t.frames(2);
    t.tap(formation(3));
    t.frames(2);
    EXPECT_EQ(t.heard("sound/no-money"), 1);
    EXPECT_EQ(t.heard("sound/coins"), 1);
    EXPECT_EQ(t.store.readInt(keys::PlayerMoney), 50);
}

TEST(ShopPurchase, TapsDuringTheReloadNeverBuyTwiceOrGoBelowZero) {
    Shop t;
    // No time passes between the taps, so all of them meet the page before its reload. The coins
    // go 320, 170 for team 1, still 170 for its second tap, then 20 for team 3.
    t.openWith("ShopTeam", 320);
    t.tap(team(1));
    t.tap(team(1));
    t.tap(team(3));
    EXPECT_TRUE(t.saysBought());
    t.tap(team(4));  // 20 coins left: refused
    EXPECT_FALSE(t.saysBought()) << "the newer message replaces the older";
    EXPECT_TRUE(t.saysNotEnough());
    // Team 3 is owned by now, so this tap must neither charge again nor touch the 20 coins.
    t.tap(team(3));
    EXPECT_EQ(t.store.readInt(keys::PlayerMoney), 20);
    EXPECT_EQ(t.store.readInt("shopItem-102"), 1);
    EXPECT_EQ(t.store.readInt("shopItem-104"), 1);
    EXPECT_FALSE(t.store.contains("shopItem-105"));
    // Two teams were bought in the same instant, yet the coins sound only once.
    EXPECT_EQ(t.heard("sound/coins"), 1) << "the purchase sound does not cut itself off";
    t.seconds(1.1);
    EXPECT_TRUE(t.reloaded());
    EXPECT_EQ(t.shown(kBalance), "20");
    EXPECT_TRUE(t.teamShowsUnlocked(1));
    EXPECT_TRUE(t.teamShowsUnlocked(3));
    EXPECT_FALSE(t.teamShowsUnlocked(4));
}

TEST(ShopPurchase, BackOnTheTeamAndFormationShopsTakesASecondWithoutASound) {
    for (const char* page : {"ShopTeam", "ShopFormation"}) {
        SCOPED_TRACE(page);
        Shop t;
        t.openWith(page, 10);
        t.tap(kBack);
        t.seconds(0.9);
        EXPECT_FALSE(t.asked("Menu"));
        t.seconds(0.2);
        EXPECT_TRUE(t.asked("Menu"));
        // Unlike the hub's back button, this one makes no sound at all.
        EXPECT_TRUE(t.audio.plays().empty());
    }
}

TEST(ShopPurchase, ABoughtFormationIsOpenInTheFormationTableAndTheFormationShop) {
    Shop t;
    t.openWith("ShopFormation", 1000);
    EXPECT_FALSE(t.interactable(formation(0))) << "formation 0 is free";
    EXPECT_TRUE(t.active(formation(0) + "/unlock"));
    EXPECT_EQ(FormationManager::getFormationInfo(4, t.store).unlocked, 0);
    t.tap(formation(4));
    // The formation table reads the store, so the purchase counts at once, without waiting for the
    // page to reload.
    EXPECT_EQ(FormationManager::getFormationInfo(4, t.store).unlocked, 1);
    // Team 3 has the index 104 and the formation bought has 4: buying one must not open the other.
    EXPECT_EQ(TeamsManager::getTeamSettings(3, t.store).unlocked, 0);
}

}  // namespace
}  // namespace frontendtest
