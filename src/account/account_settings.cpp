/*
 * Fills the settings from three build-time macros, in field order.
 */
#include "account/account_settings.h"

AccountSettings AccountSettings::fromBuild() { return {ACCOUNT_BASE_URL_TW, ACCOUNT_BASE_URL_OTHER, ACCOUNT_APPLICATION_KEY}; }
