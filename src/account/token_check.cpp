/*
 * Asks the account service whether this device's session still holds and turns the answer into one
 * event for the flow machine. awake settles the address once; Entertoken then starts GetPhotost as
 * a sequence that waits for the request without blocking the frame. "SaveAccount" carries the last
 * verdict from one check to the next and decides what happens when no usable answer comes.
 */
#include "account/token_check.h"

#include "account/account_settings.h"
#include "account/account_texts.h"
#include "account/service_request.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/device/device.h"
#include "store/keys.h"
#include "store/settings_store.h"

void json_token::describe(platform::Fields& f) { f.field("fsm", fsm); }

void json_token::ops(platform::Ops& o) { o.op("Entertoken", [this] { Entertoken(); }); }

void json_token::awake() {
    checkMachine(*this, fsm);
    const auto& s = engine().services().get<AccountSettings>();
    // The region the device last signed in to; before any login, the page's region flag.
    std::string region = lastLoginRegion(*this);
    // An empty region means no earlier login, so the address follows the language flag as it
    // stands when the component awakes; a later change of the flag does not move url_.
    if (region.empty()) region = platform::FlowMachine::globals().flag("Language_TW") ? kRegionTW : kRegionOther;
    url_ = baseUrlOf(s, region) + kPath;
}

void json_token::Entertoken() { startSequence(GetPhotost()); }

namespace {

// The message of a refused session; null where the code has none.
const Drovane::Bilingual* checkRefusal(int code) {
    using namespace account_texts;
    switch (code) {
        case 413: return &NotYetActivated;
        case 414: return &Expired;
        case 415: return &StatusNotEnabled;
        case 416: return &CourseNotEnabledAtCheck;
        case 421: return &SignedInElsewhere;
        default: return nullptr;
    }
}

}  // namespace

platform::Sequence json_token::GetPhotost() {
    const auto& settings = engine().services().get<AccountSettings>();
    // The mark is looked at before anything is sent, so a device that signed itself out is not let
    // back in by a session the service still holds.
    if (engine().services().get<Drovane::SettingsStore>().readInt(Drovane::keys::AccountSignedOutOffline) == 1) {
        platform::log("account: token check not sent: this device signed itself out and signs in again");
        sendTo(fsm, account_events::Quit);
        co_return;
    }
    platform::HttpRequest request = postToService(
        *this, url_,
        {{"dudid", engine().services().get<platform::Device>().deviceId()}, {"ls", settings.applicationKey}});
    co_await platform::completion(request);
    platform::Result<ServiceAnswer> answer = readAnswer(request.response());
    std::optional<std::string> token, account;
    if (answer) {
        token = usableText(answer->body, "token");
        account = usableText(answer->body, "acc");
        // A session the device cannot carry on is no session: as if the service were not reached.
        if ((answer->code == 100 || answer->code == 101) && (!token || !account))
            answer = platform::Failure("the answer lets the device in without a token or an account");
    }
    // Covers a failed request and an accepted one that lacks its token or account. "SaveAccount"
    // is left as it was, so a device that was signed in gets the same outcome however often the
    // service fails.
    if (!answer) {
        logFailedRequest("token check", answer.error());
        sendTo(fsm, readSaveAccount(*this) == 1 ? account_events::Correct : account_events::Quit);
        co_return;
    }
    if (answer->code == 100 || answer->code == 101) {
        // Everything is stored before the event goes out, so that whatever "Correct" sets off
        // finds the new token and account.
        writeSaveAccount(*this, 1);
        platform::FlowMachine::globals().set("token", *token);
        platform::FlowMachine::globals().set("account", *account);
        sendTo(fsm, account_events::Correct);
        co_return;
    }
    // Any value but 1 makes a later check without an answer end in "Quit", so a refused device
    // cannot go on by dropping its network.
    writeSaveAccount(*this, 2);
    if (const Drovane::Bilingual* message = checkRefusal(answer->code)) setLogString(fsm, message->shown());
    sendTo(fsm, account_events::Quit);
}
