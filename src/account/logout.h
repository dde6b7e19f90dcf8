#pragma once
// `json_logOut`: ends the session on the service. It takes the account and token from the
// globals "account" and "token" once, before its first frame, and logs out with those even if
// the globals change later. Any understood answer signs the device out ("SaveAccount" 2,
// "Quit"); without one nothing changes and the machine hears "Network".
#include <string>

#include "platform/core/component.h"
#include "platform/flow/flow_machine.h"

class json_logOut final : public platform::Component {
public:
    platform::FlowMachine* fsm = nullptr;
    std::string ownaccount;
    std::string owntoken;

    static constexpr const char* kPath = "/api/logout";

    void describe(platform::Fields& f) override;
    void ops(platform::Ops& o) override;
    void awake() override;
    void start() override;

    void Entertoken();
    platform::Sequence GetPhotost(std::string account, std::string token);

    const std::string& endpoint() const { return url_; }

private:
    std::string url_;
};
