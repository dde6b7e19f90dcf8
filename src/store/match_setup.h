#pragma once
// The choices that set a match up, as the menu and the set-up screen store them, and the
// one writer of them: the app's two-player start, the benchmarks, the tests and the
// "match-setup" script command all go through it. The defaults are a two-player match on
// the first field, side one with team 0, side two (and the computer) with team 1.
#include <array>
#include <string_view>
#include <utility>

#include "store/keys.h"

namespace Drovane {

class SettingsStore;

struct MatchSetup {
    int gameMode = 1;  // 0 against the computer, 1 two players
    int isLeague = 0, isCrazyMode = 0, isTournament = 0, isPenalty = 0;
    int playerFormation = 0, playerFlag = 0;
    int player2Formation = 0, player2Flag = 1;
    int opponentFormation = 0, opponentFlag = 1;
    int gameTime = 0, gameField = 0;

    // Each choice with the key it is stored under; the first five are the mode.
    static constexpr std::size_t kModeFields = 5;
    static constexpr std::array<std::pair<std::string_view, int MatchSetup::*>, 13> kFields{{
        {keys::GameMode, &MatchSetup::gameMode},
        {keys::IsLeague, &MatchSetup::isLeague},
        {keys::IsCrazyMode, &MatchSetup::isCrazyMode},
        {keys::IsTournament, &MatchSetup::isTournament},
        {keys::IsPenalty, &MatchSetup::isPenalty},
        {keys::PlayerFormation, &MatchSetup::playerFormation},
        {keys::PlayerFlag, &MatchSetup::playerFlag},
        {keys::Player2Formation, &MatchSetup::player2Formation},
        {keys::Player2Flag, &MatchSetup::player2Flag},
        {keys::OpponentFormation, &MatchSetup::opponentFormation},
        {keys::OpponentFlag, &MatchSetup::opponentFlag},
        {keys::GameTime, &MatchSetup::gameTime},
        {keys::GameField, &MatchSetup::gameField},
    }};
};

// KeepChosen: teams, formations, length and field the store already has stay; the mode is
// always written.
enum class SetupWrite { Everything, KeepChosen };
void writeMatchSetup(SettingsStore& store, const MatchSetup& setup, SetupWrite how = SetupWrite::Everything);

}  // namespace Drovane
