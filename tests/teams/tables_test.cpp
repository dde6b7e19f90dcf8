// The formation and team tables, with and without purchases in the store.
#include <gtest/gtest.h>

#include <tuple>

#include "store/settings_store.h"
#include "support/temp_dir.h"
#include "teams/formation_manager.h"
#include "teams/teams_manager.h"

namespace {

using Drovane::FormationManager;
using Drovane::TeamsManager;
using platform::Vec3;

// Compares component by component with a small tolerance, because float sums need not land exactly
// on the decimals written in the tables.
void expectNear(Vec3 got, Vec3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-5);
    EXPECT_NEAR(got.y, want.y, 1e-5);
    EXPECT_NEAR(got.z, want.z, 1e-5);
}

// A valid slot has z = -0.5. A formation or slot outside 0 to 4 gives the plain zero vector,
// without the plane's z, so a caller can't tell it from a position by an error.
TEST(FormationTable, SlotsCarryTheYFixerAndThePlane) {
    struct Case {
        int formation, slot;
        Vec3 position;
    };
    // The last four rows step just past each end of both indexes: formation 5 and -1, slot 5 and
    // -1.
    const Case cases[] = {
        {0, 0, {-15, -0.75f, -0.5f}}, {0, 1, {-10, 4.25f, -0.5f}},   {0, 4, {-4.5f, -2.75f, -0.5f}},
        {1, 1, {-9.5f, -0.75f, -0.5f}}, {1, 3, {-7, -4.25f, -0.5f}}, {2, 4, {-3, -0.75f, -0.5f}},
        {3, 4, {-11, -6.25f, -0.5f}}, {4, 4, {-1.5f, 4.75f, -0.5f}},
        // outside the table
        {5, 0, {0, 0, 0}}, {-1, 2, {0, 0, 0}}, {2, 5, {0, 0, 0}}, {0, -1, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "formation " << c.formation << " slot " << c.slot);
        expectNear(FormationManager::getPositionInFormation(c.formation, c.slot), c.position);
    }
}

// Names fall back differently from positions: an unknown id such as 7 or -1 gets formation 0's
// "1-2-2", not something empty.
TEST(FormationTable, Names) {
    const std::pair<int, const char*> cases[] = {{0, "1-2-2"}, {1, "1-3-1"}, {2, "1-2-1-1"}, {3, "1-4-0"},
                                                 {4, "1-1-1-1-1"}, {7, "1-2-2"}, {-1, "1-2-2"}};
    for (auto [id, name] : cases) EXPECT_EQ(FormationManager::getFormationString(id), name) << id;
}

TEST(FormationTable, AvailabilityAndPurchases) {
    testsupport::TempDir dir;
    Drovane::SettingsStore store(dir.path());
    struct Case {
        int id;
        float price, unlocked;
    };
    // In an empty store only formation 0 is unlocked. The unknown id 9 is locked and costs 300,
    // the same as formation 4.
    const Case fresh[] = {{0, 100, 1}, {1, 100, 0}, {2, 100, 0}, {3, 200, 0}, {4, 300, 0}, {9, 300, 0}};
    for (const Case& c : fresh) {
        auto info = FormationManager::getFormationInfo(c.id, store);
        EXPECT_EQ(info.price, c.price) << c.id;
        EXPECT_EQ(info.unlocked, c.unlocked) << c.id;
        EXPECT_EQ(info.reserved1, 0);
        EXPECT_EQ(info.reserved2, 0);
    }
    // A formation's key is "shopItem-" followed by its own id, so this buys formation 2. Formation
    // 3, which has no entry, must stay locked.
    store.writeInt("shopItem-2", 1);
    store.writeInt("shopItem-4", 2);  // only 1 counts as bought
    EXPECT_EQ(FormationManager::getFormationInfo(2, store).unlocked, 1);
    EXPECT_EQ(FormationManager::getFormationInfo(4, store).unlocked, 0);
    EXPECT_EQ(FormationManager::getFormationInfo(3, store).unlocked, 0);
}

TEST(TeamTable, AttributesOfEveryKindOfRow) {
    testsupport::TempDir dir;
    Drovane::SettingsStore store(dir.path());
    using Row = std::tuple<int, float, float, float, float>;  // id, power, time, aim, unlocked
    // The ids 33, 40 and -1 all expect the same fallback: 3, 3, 0 and unlocked. An unknown team is
    // therefore playable, while an unknown formation is locked.
    const Row rows[] = {{0, 7, 5, 3, 1},   {1, 5, 6, 5, 0},  {4, 9, 3, 2, 0},  {5, 3, 10, 3, 1}, {8, 8, 3, 7, 1},
                        {12, 4, 8, 4, 0},  {14, 9, 3, 2, 1}, {18, 8, 3, 7, 0}, {25, 3, 10, 3, 1}, {31, 4, 3, 5, 0},
                        {32, 5, 5, 5, 1},  {33, 3, 3, 0, 1}, {40, 3, 3, 0, 1}, {-1, 3, 3, 0, 1}};
    for (auto [id, power, time, aim, unlocked] : rows) {
        SCOPED_TRACE(testing::Message() << "team " << id);
        auto t = TeamsManager::getTeamSettings(id, store);
        EXPECT_EQ(t.power, power);
        EXPECT_EQ(t.time, time);
        EXPECT_EQ(t.aim, aim);
        EXPECT_EQ(t.unlocked, unlocked);
    }
}

TEST(TeamTable, BoughtTeamsUseTheirOwnShopNumbers) {
    testsupport::TempDir dir;
    Drovane::SettingsStore store(dir.path());
    // A team's shop number is its id plus 101, so team 12 is 113 and team 1 would be 102. That
    // keeps teams clear of the formations' numbers, which are the bare ids.
    store.writeInt("shopItem-113", 1);  // team 12
    store.writeInt("shopItem-1", 1);    // formation 1, not team 1
    store.writeInt("shopItem-141", 1);  // would be team 40, which does not exist
    EXPECT_EQ(TeamsManager::getTeamSettings(12, store).unlocked, 1);
    EXPECT_EQ(TeamsManager::getTeamSettings(12, store).power, 4);
    EXPECT_EQ(TeamsManager::getTeamSettings(1, store).unlocked, 0);
    auto unknown = TeamsManager::getTeamSettings(40, store);
    // Same fallback values as without the purchase: the stored 141 changes nothing.
    EXPECT_EQ(std::make_tuple(unknown.power, unknown.time, unknown.aim, unknown.unlocked), std::make_tuple(3.f, 3.f, 0.f, 1.f));
}

}  // namespace
