/*
 * Turns the build's macros into strings, each built on the first call and returned as a reference
 * that stays valid until exit.
 */
#include "frontend/app_info.h"

namespace Drovane {

const std::string& productName() {
    static const std::string name = TABLEFOOTBALL_PRODUCT_NAME;
    return name;
}

const std::string& versionText() {
    static const std::string version = TABLEFOOTBALL_VERSION;
    return version;
}

const std::string& moreGamesUrl() {
    static const std::string url = TABLEFOOTBALL_MORE_GAMES_URL;
    return url;
}

}  // namespace Drovane
