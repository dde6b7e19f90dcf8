/*
 * Looks a team up by id in a constant table and adds whether it is unlocked, which takes either a
 * free row or a purchase recorded in the settings store.
 */
#include "teams/teams_manager.h"

#include <array>

#include "store/keys.h"
#include "store/settings_store.h"

namespace Drovane {

const int TeamsManager::teams = 33;

namespace {

struct Row {
    float power, time, aim;
    bool free;
};

// A row's position is its team id, so reordering rows changes which team a stored purchase
// unlocks.
constexpr std::array<Row, 33> kTeams{{
    {7, 5, 3, true},  {5, 6, 5, false}, {4, 8, 2, true},  {3, 6, 6, false}, {9, 3, 2, false}, {3, 10, 3, true},
    {5, 7, 4, true},  {4, 9, 5, false}, {8, 3, 7, true},  {5, 6, 2, false}, {3, 9, 5, true},  {5, 6, 2, true},
    {4, 8, 4, false}, {3, 6, 6, false}, {9, 3, 2, true},  {3, 10, 3, true}, {5, 7, 4, false}, {4, 9, 5, true},
    {8, 3, 7, false}, {5, 6, 2, true},  {3, 9, 5, true},  {5, 6, 2, false}, {4, 8, 4, true},  {3, 6, 6, false},
    {9, 3, 2, false}, {3, 10, 3, true}, {5, 7, 4, true},  {4, 9, 5, false}, {8, 3, 7, true},  {5, 6, 2, false},
    {3, 9, 5, true},  {4, 3, 5, false}, {5, 5, 5, true},
}};

}  // namespace

TeamSettings TeamsManager::getTeamSettings(int teamId, const SettingsStore& store) {
    if (teamId < 0 || teamId >= teams) return {};
    const Row& r = kTeams[static_cast<std::size_t>(teamId)];
    // Team 1 is not free: its shop item is 102, and only the integer 1 there unlocks it, since a
    // text reads as 0.
    bool bought = store.readInt(keys::shopItem(keys::teamShopItem(teamId))) == 1;
    return {r.power, r.time, r.aim, (r.free || bought) ? 1.0f : 0.0f};
}

}  // namespace Drovane
