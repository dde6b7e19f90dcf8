#pragma once
// Names of the settings store keys. Each constant is spelled exactly as the key is kept
// on the device; a few historic spellings ("TorunamentLevel") are part of saved games
// and must stay as they are.
#include <string>
#include <string_view>

namespace Drovane::keys {

// Mode flags, written by the main menu on every mode choice.
inline constexpr std::string_view GameMode = "GameMode";
inline constexpr std::string_view IsLeague = "IsLeague";
inline constexpr std::string_view IsCrazyMode = "IsCrazyMode";
inline constexpr std::string_view IsTournament = "IsTournament";
inline constexpr std::string_view IsPenalty = "IsPenalty";

// Match settings, written by the set-up screen's start button.
inline constexpr std::string_view PlayerFormation = "PlayerFormation";
inline constexpr std::string_view PlayerFlag = "PlayerFlag";
inline constexpr std::string_view Player2Formation = "Player2Formation";
inline constexpr std::string_view Player2Flag = "Player2Flag";
inline constexpr std::string_view OpponentFormation = "OpponentFormation";
inline constexpr std::string_view OpponentFlag = "OpponentFlag";
inline constexpr std::string_view GameTime = "GameTime";
inline constexpr std::string_view GameField = "GameField";

// Progress and purchases.
inline constexpr std::string_view PlayerMoney = "PlayerMoney";
inline constexpr std::string_view PlayerWins = "PlayerWins";
inline constexpr std::string_view lastPlayTime = "lastPlayTime";

// Tournament bracket (the families are below).
inline constexpr std::string_view TorunamentLevel = "TorunamentLevel";
inline constexpr std::string_view TorunamentMatchResult = "TorunamentMatchResult";

// League entered.
inline constexpr std::string_view LeagueID = "LeagueID";
inline constexpr std::string_view LeaguePrize = "LeaguePrize";
inline constexpr std::string_view LeagueDuration = "LeagueDuration";

// Account sign-in state.
inline constexpr std::string_view SaveAccount = "SaveAccount";
inline constexpr std::string_view KeydateTimeText = "KeydateTimeText";
// Our own: the region of the last login ("tw" or "other"), where the token check and the
// sign-out go; and 1 once the device signed itself out after too long offline, until the
// next login: no token check is sent meanwhile, so the service's old session lets no one in.
inline constexpr std::string_view AccountRegion = "AccountRegion";
inline constexpr std::string_view AccountSignedOutOffline = "AccountSignedOutOffline";

// The settings page's choices; our own keys, all under the "Settings" prefix.
inline constexpr std::string_view SettingsEffectsVolume = "SettingsEffectsVolume";  // percent, 0-100
inline constexpr std::string_view SettingsCrowdVolume = "SettingsCrowdVolume";      // percent, 0-100
inline constexpr std::string_view SettingsReplaysKept = "SettingsReplaysKept";      // replays kept, 1-200
inline constexpr int DefaultReplaysKept = 20;  // when SettingsReplaysKept is absent

// Shop items share one numbering: formation f is item f (0-4), team t is item 101 + t,
// so the two never collide.
inline constexpr int TeamShopItemOffset = 101;
int teamShopItem(int teamId);

// Family keys: the family's prefix followed by the number in decimal, no leading zeros.
std::string shopItem(int itemNumber);             // "shopItem-" + n
std::string shopTeam(int teamId);                 // "shopTeam-" + id
std::string shopFormation(int formationId);       // "shopFormation-" + id
std::string tournamentTeams(int slot);            // "TournamentTeams" + slot (0-7)
std::string matchResultsLevelA(int pair);         // "MatchResultsLevelA" + pair (0-3)
std::string winnersLevelA(int pair);              // "WinnersLevelA" + pair (0-3)
std::string matchResultsLevelB(int pair);         // "MatchResultsLevelB" + pair (0-1)
std::string winnersLevelB(int pair);              // "WinnersLevelB" + pair (0-1)

}  // namespace Drovane::keys
