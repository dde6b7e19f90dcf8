/*
 * Builds the numbered setting names and the shop number of a team, all from plain arguments
 * without touching the store.
 */
#include "store/keys.h"

namespace Drovane::keys {

namespace {
// The prefix brings its own separator, if it has one: shopItem(3) gives "shopItem-3", but
// tournamentTeams(3) gives "TournamentTeams3". Changing a prefix would make values saved under the
// old name unreachable.
std::string family(std::string_view prefix, int number) {
    std::string key(prefix);
    key += std::to_string(number);
    return key;
}
}  // namespace

int teamShopItem(int teamId) { return TeamShopItemOffset + teamId; }

std::string shopItem(int itemNumber) { return family("shopItem-", itemNumber); }
std::string shopTeam(int teamId) { return family("shopTeam-", teamId); }
std::string shopFormation(int formationId) { return family("shopFormation-", formationId); }
std::string tournamentTeams(int slot) { return family("TournamentTeams", slot); }
std::string matchResultsLevelA(int pair) { return family("MatchResultsLevelA", pair); }
std::string winnersLevelA(int pair) { return family("WinnersLevelA", pair); }
std::string matchResultsLevelB(int pair) { return family("MatchResultsLevelB", pair); }
std::string winnersLevelB(int pair) { return family("WinnersLevelB", pair); }

}  // namespace Drovane::keys
