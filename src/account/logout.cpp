/*
 * Asks the service to end the session, and marks the device as signed out once an answer has come.
 * awake() picks the address, start() takes the account and token from the globals, and Entertoken
 * sends copies of both.
 */
#include "account/logout.h"

#include "account/account_settings.h"
#include "account/account_texts.h"
#include "account/service_request.h"
#include "platform/core/engine.h"

void json_logOut::describe(platform::Fields& f) {
    f.field("fsm", fsm);
    f.field("ownaccount", ownaccount);
    f.field("owntoken", owntoken);
}

void json_logOut::ops(platform::Ops& o) { o.op("Entertoken", [this] { Entertoken(); }); }

void json_logOut::awake() {
    checkMachine(*this, fsm);
    // Where the device last signed in; the Taiwan region's before any login.
    const std::string region = lastLoginRegion(*this);
    // A device that last signed in as "other" asks that region's service, whatever the display
    // language is now.
    url_ = baseUrlOf(engine().services().get<AccountSettings>(), region.empty() ? std::string(kRegionTW) : region) + kPath;
}

void json_logOut::start() {
    // Replaces whatever the scene put in these two fields.
    ownaccount = platform::FlowMachine::globals().text("account");
    owntoken = platform::FlowMachine::globals().text("token");
}

void json_logOut::Entertoken() { startSequence(GetPhotost(ownaccount, owntoken)); }

platform::Sequence json_logOut::GetPhotost(std::string account, std::string token) {
    platform::HttpRequest request = postToService(*this, url_, {{"acc", account}, {"token", token}});
    co_await platform::completion(request);
    platform::Result<ServiceAnswer> answer = readAnswer(request.response());
    // Only an unreadable or missing answer stops here, leaving "SaveAccount" alone; the answer's
    // code is not looked at.
    if (!answer) {
        logFailedRequest("logout", answer.error());
        sendTo(fsm, account_events::Network);
        co_return;
    }
    writeSaveAccount(*this, 2);
    sendTo(fsm, account_events::Quit);
}
