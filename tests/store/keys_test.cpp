/*
 * Pins the exact text of the settings keys built from a number, and checks that teams and
 * formations, which share one key prefix, get different keys.
 */
#include "store/keys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace Drovane {
namespace {

TEST(StoreKeys, FamiliesAppendTheNumberInDecimal) {
    const struct {
        std::string built;
        const char* expected;
    } cases[] = {
        {keys::shopItem(keys::teamShopItem(0)), "shopItem-101"},
        {keys::shopItem(keys::teamShopItem(32)), "shopItem-133"},
        {keys::shopItem(0), "shopItem-0"},
        {keys::shopItem(4), "shopItem-4"},
        {keys::shopTeam(0), "shopTeam-0"},
        {keys::shopTeam(12), "shopTeam-12"},
        {keys::shopFormation(3), "shopFormation-3"},
        {keys::tournamentTeams(0), "TournamentTeams0"},
        {keys::tournamentTeams(7), "TournamentTeams7"},
        {keys::matchResultsLevelA(3), "MatchResultsLevelA3"},
        {keys::winnersLevelA(0), "WinnersLevelA0"},
        {keys::matchResultsLevelB(1), "MatchResultsLevelB1"},
        {keys::winnersLevelB(1), "WinnersLevelB1"},
    };
    // Team 0 becomes item 101 and team 32 item 133, while formation numbers go in unshifted. A
    // changed spelling would no longer find values saved under the old key.
    for (const auto& c : cases) EXPECT_EQ(c.built, c.expected);
}

TEST(StoreKeys, TeamAndFormationPurchasesNeverShareAKey) {
    std::set<std::string> seen;
    for (int formation = 0; formation < 5; ++formation) seen.insert(keys::shopItem(formation));
    for (int team = 0; team < 33; ++team) {
        // insert() gives false in second for a key already present, so this catches a clash with a
        // formation or an earlier team.
        EXPECT_TRUE(seen.insert(keys::shopItem(keys::teamShopItem(team))).second) << "team " << team;
    }
}

}  // namespace
}  // namespace Drovane
