/*
 * Sends the login request and turns its answer into one machine event. awake() fixes the region
 * and address, Enter starts the GetPhotos sequence, and that waits for the response before it
 * touches the store. A successful login saves its state first and reports "Correct" last.
 */
#include "account/login.h"

#include "account/account_settings.h"
#include "account/account_texts.h"
#include "account/service_request.h"
#include "platform/core/engine.h"
#include "platform/device/device.h"
#include "store/keys.h"
#include "store/settings_store.h"

void json::describe(platform::Fields& f) {
    f.field("fsm", fsm);
    f.field("ownaccount", ownaccount);
    f.field("owntime", owntime);
    f.field("md5", md5);
    f.field("owntoken", owntoken);
}

void json::ops(platform::Ops& o) { o.op("Enter", [this] { Enter(); }); }

void json::awake() {
    const auto& s = engine().services().get<AccountSettings>();
    checkMachine(*this, fsm);
    // Read once here: a later change of the global does not move this component to the other
    // service.
    region_ = platform::FlowMachine::globals().flag("Language_TW") ? kRegionTW : kRegionOther;
    url_ = baseUrlOf(s, region_) + kPath;
}

void json::Enter() { startSequence(GetPhotos(ownaccount, owntime, md5)); }

namespace {

// Codes without a case of their own, 500 for example, get the general account-or-password message.
const Drovane::Bilingual& loginRefusal(int code) {
    using namespace account_texts;
    switch (code) {
        case 411: return AccountWrong;
        case 412: return PasswordWrong;
        case 413: return NotYetActivated;
        case 414: return Expired;
        case 415: return StatusNotEnabled;
        case 416: return CourseNotEnabledAtLogin;
        default: return AccountOrPasswordWrong;
    }
}

}  // namespace

// Parameters are taken by value because the sequence outlives the call to Enter, and the fields
// may change while it waits.
platform::Sequence json::GetPhotos(std::string account, std::string time, std::string secret) {
    const auto& settings = engine().services().get<AccountSettings>();
    platform::HttpRequest request =
        postToService(*this, url_,
                      {{"acc", account},
                       {"time", time},
                       {"secret", secret},
                       {"dudid", engine().services().get<platform::Device>().deviceId()},
                       {"ls", settings.applicationKey}});
    co_await platform::completion(request);
    platform::Result<ServiceAnswer> answer = readAnswer(request.response());
    if (!answer) {
        logFailedRequest("login", answer.error());
        sendTo(fsm, account_events::Network);
        co_return;
    }
    if (answer->code != 100) {
        // The message is set before the event, so the machine finds it when it reacts.
        setLogString(fsm, loginRefusal(answer->code).shown());
        sendTo(fsm, account_events::Error);
        co_return;
    }
    // Checked before the first store write, so an answer without a token leaves the saved state as
    // it was.
    const std::optional<std::string> token = usableText(answer->body, "token");
    if (!token) {
        // A sign-in with no session to carry on is no sign-in.
        logFailedRequest("login", "the answer signs in without a token");
        sendTo(fsm, account_events::Network);
        co_return;
    }
    auto& store = engine().services().get<Drovane::SettingsStore>();
    // Saves the region whose service gave the token, as logging out must reach that same service.
    store.writeString(Drovane::keys::AccountRegion, region_);
    store.remove(Drovane::keys::AccountSignedOutOffline);
    writeSaveAccount(*this, 1);
    // An answer without "data" still signs in, with an empty phone.
    ownphone_ = answer->body.contains("data") ? memberText(answer->body["data"], "phone") : std::string();
    owntoken = *token;
    platform::FlowMachine::globals().set("token", owntoken);
    sendTo(fsm, account_events::Correct);
}
