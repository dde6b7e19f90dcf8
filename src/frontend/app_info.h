#pragma once
// The application's product name and version, and the build's web addresses.
#include <string>

namespace Drovane {

const std::string& productName();
const std::string& versionText();
// The web page the menu's more-games button opens (the build setting TABLEFOOTBALL_MORE_GAMES_URL).
const std::string& moreGamesUrl();

}  // namespace Drovane
