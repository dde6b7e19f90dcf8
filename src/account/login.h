#pragma once
// `json`: the login page's request. The flow machine fills ownaccount, owntime and md5 (the
// password's digest as the page derives it) and calls Enter; the answer signs the device in
// ("Correct": "SaveAccount" 1, the token in owntoken and the global "token"), or puts the
// reason in "LogString" ("Error"), or says the service could not be reached ("Network").
// The endpoint is the Taiwan region's when the global Language_TW is set as the page opens.
#include <string>

#include "platform/core/component.h"
#include "platform/flow/flow_machine.h"

class json final : public platform::Component {
public:
    platform::FlowMachine* fsm = nullptr;
    std::string ownaccount;
    std::string owntime;
    std::string md5;
    std::string owntoken;  // out: the token of the last successful login

    static constexpr const char* kPath = "/api/login";

    void describe(platform::Fields& f) override;
    void ops(platform::Ops& o) override;
    void awake() override;

    void Enter();
    // The request with the values of the moment it was started.
    platform::Sequence GetPhotos(std::string account, std::string time, std::string secret);

    const std::string& endpoint() const { return url_; }
    const std::string& phone() const { return ownphone_; }

private:
    std::string ownphone_;
    std::string url_;
    std::string region_;  // of url_: "tw" or "other"
};
