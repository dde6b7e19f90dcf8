#include "account/token_check.h"

#include "account/account_settings.h"
#include "account/account_texts.h"
#include "account/service_request.h"
#include "platform/core/engine.h"
#include "platform/device/device.h"

void json_token::describe(platform::Fields& f) { f.field("fsm", fsm); }

void json_token::ops(platform::Ops& o) { o.op("Entertoken", [this] { Entertoken(); }); }

void json_token::awake() {
    checkMachine(*this, fsm);
    const auto& s = engine().services().get<AccountSettings>();
    url_ = (platform::FlowMachine::globals().flag("Language_TW") ? s.baseUrlTW : s.baseUrlOther) + kPath;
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
    platform::HttpRequest request = postToService(
        *this, url_,
        {{"dudid", engine().services().get<platform::Device>().deviceId()}, {"ls", settings.applicationKey}});
    co_await platform::completion(request);
    ServiceAnswer answer = readAnswer(request.response());
    if (!answer.understood) {
        logFailedRequest("token check", answer);
        sendTo(fsm, readSaveAccount(*this) == 1 ? account_events::Correct : account_events::Quit);
        co_return;
    }
    if (answer.code == 100 || answer.code == 101) {
        writeSaveAccount(*this, 1);
        platform::FlowMachine::globals().set("token", memberText(answer.body, "token"));
        platform::FlowMachine::globals().set("account", memberText(answer.body, "acc"));
        sendTo(fsm, account_events::Correct);
        co_return;
    }
    writeSaveAccount(*this, 2);
    if (const Drovane::Bilingual* message = checkRefusal(answer.code)) setLogString(fsm, message->shown());
    sendTo(fsm, account_events::Quit);
}
