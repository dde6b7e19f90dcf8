/*
 * Posts the account holder's details and turns the outcome into one event for the flow machine.
 * awake() must run before Information(), because it builds the address the request goes to.
 */
#include "account/registration.h"

#include "account/account_settings.h"
#include "account/account_texts.h"
#include "account/service_request.h"
#include "platform/core/engine.h"

void json_acc::describe(platform::Fields& f) {
    f.field("fsm", fsm);
    f.field("ownschool", ownschool);
    f.field("ownuname", ownuname);
    f.field("ownbdate", ownbdate);
    f.field("ownphone", ownphone);
    f.field("ownaccount", ownaccount);
    f.field("owntoken", owntoken);
}

void json_acc::ops(platform::Ops& o) { o.op("Information", [this] { Information(); }); }

void json_acc::awake() {
    checkMachine(*this, fsm);
    url_ = engine().services().get<AccountSettings>().baseUrlTW + kPath;
}

void json_acc::Information() {
    // The fields are copied as they are now; later changes to them do not reach a request already
    // started.
    startSequence(GetPhotos(ownschool, ownaccount, ownuname, ownbdate, ownphone, owntoken));
}

// The parameters are taken by value because the sequence outlives the call that starts it, and
// references could dangle across the wait.
platform::Sequence json_acc::GetPhotos(std::string school, std::string account, std::string uname, std::string bdate,
                                       std::string phone, std::string token) {
    platform::HttpRequest request = postToService(*this, url_,
                                                  {{"school", school},
                                                   {"acc", account},
                                                   {"uname", uname},
                                                   {"bdate", bdate},
                                                   {"phone", phone},
                                                   {"token", token}});
    // The sequence is suspended here until the request finishes, so the game is not blocked
    // meanwhile.
    co_await platform::completion(request);
    platform::Result<ServiceAnswer> answer = readAnswer(request.response());
    if (!answer) {
        logFailedRequest("registration", answer.error());
        sendTo(fsm, account_events::Network);
        co_return;
    }
    sendTo(fsm, answer->code == 100 ? account_events::Correct : account_events::Error);
}
