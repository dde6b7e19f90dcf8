/*
 * Ties each account and device component class to a text name in the registry, so that it can be
 * found by that name. Each name is spelled exactly like its class.
 */
#include "account/register.h"

#include "account/account_session.h"
#include "account/date_check.h"
#include "account/device_information.h"
#include "account/diagnostic_display.h"
#include "account/keyboards.h"
#include "account/login.h"
#include "account/logout.h"
#include "account/md5.h"
#include "account/registration.h"
#include "account/session_expiry.h"
#include "account/timestamp.h"
#include "account/token_check.h"
#include "platform/core/registry.h"

// A component added to this group needs both its header above and a line here.
void registerAccountComponents(platform::ComponentRegistry& r) {
    r.add<json>("json");
    r.add<json_token>("json_token");
    r.add<json_logOut>("json_logOut");
    r.add<json_acc>("json_acc");
    r.add<DateTimep>("DateTimep");
    r.add<yyyymmdd>("yyyymmdd");
    r.add<timestamp>("timestamp");
    r.add<md5>("md5");
    r.add<test>("test");
    r.add<Information>("Information");
    r.add<keyboard>("keyboard");
    r.add<showkeyboard>("showkeyboard");
    r.add<ProcessStar>("ProcessStar");
    r.add<AccountSession>("AccountSession");
}
