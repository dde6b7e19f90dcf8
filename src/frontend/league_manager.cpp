/*
 * Looks up a league's prize, fee and length in a fixed table.
 */
#include "frontend/league_manager.h"

#include <array>

namespace Drovane {

namespace {
// The row number is the league id, the columns are prize, entry fee and seconds: id 3 is 500, 200,
// 150.
constexpr std::array<LeagueSettings, 9> kLeagues{{
    {25, 0, 120},
    {80, 25, 60},
    {150, 50, 120},
    {500, 200, 150},
    {1000, 300, 180},
    {1500, 500, 90},
    {800, 250, 120},
    {1500, 500, 90},
    {5000, 2000, 120},
}};
}  // namespace

const int LeagueManager::totalLeagues = static_cast<int>(kLeagues.size());

LeagueSettings LeagueManager::GetLeaguesSettings(int leagueId) {
    if (leagueId < 0 || leagueId >= totalLeagues) return {};
    return kLeagues[static_cast<std::size_t>(leagueId)];
}

}  // namespace Drovane
