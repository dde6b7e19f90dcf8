#pragma once
// `json_token`: re-validates the device's session. It sends only the device's identifier; the
// service answers with the account and token it holds for this device. Accepted ("Correct"):
// "SaveAccount" 1 and the globals "token" and "account" set. Refused ("Quit"): "SaveAccount"
// 2, with the reason in "LogString" for the codes that have one. Without an answer the
// device goes on offline when it was signed in ("Correct"), else "Quit".
#include <string>

#include "platform/core/component.h"
#include "platform/flow/flow_machine.h"

class json_token final : public platform::Component {
public:
    platform::FlowMachine* fsm = nullptr;

    static constexpr const char* kPath = "/api/chkToken";

    void describe(platform::Fields& f) override;
    void ops(platform::Ops& o) override;
    void awake() override;

    void Entertoken();
    platform::Sequence GetPhotost();

    const std::string& endpoint() const { return url_; }

private:
    std::string url_;
};
