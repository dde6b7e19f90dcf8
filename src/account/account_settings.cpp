/*
 * Chooses a region's service base and fills the settings from compile-time macros.
 */
#include "account/account_settings.h"

const std::string& baseUrlOf(const AccountSettings& settings, const std::string& region) {
    // The result refers into settings and lives no longer.
    return region == kRegionTW ? settings.baseUrlTW : settings.baseUrlOther;
}

AccountSettings AccountSettings::fromBuild() { return {ACCOUNT_BASE_URL_TW, ACCOUNT_BASE_URL_OTHER, ACCOUNT_APPLICATION_KEY}; }
