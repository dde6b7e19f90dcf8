#pragma once
// Every screen is one scene, loaded by its id.
#include <string_view>

namespace Drovane::sceneIds {

inline constexpr std::string_view Menu = "Menu";                    // main menu
inline constexpr std::string_view Config = "Config";                // match set-up
inline constexpr std::string_view Leagues = "Leagues";              // league list
inline constexpr std::string_view Tournament = "Tournament";        // tournament bracket
inline constexpr std::string_view Game = "Game";                    // match table
inline constexpr std::string_view Penalty = "Penalty";              // penalty kicks table
inline constexpr std::string_view Shop = "Shop";                    // shop hub
inline constexpr std::string_view ShopTeam = "ShopTeam";            // team shop
inline constexpr std::string_view ShopFormation = "ShopFormation";  // formation shop
inline constexpr std::string_view BuyCoinPack = "BuyCoinPack";      // coin packs
inline constexpr std::string_view Settings = "Settings";            // sound, language and replays

}  // namespace Drovane::sceneIds
