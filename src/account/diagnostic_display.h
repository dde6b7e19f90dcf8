#pragma once
// `test`: shows the device's identifier and the account name in the page's "LogString" once,
// before its first frame ("ID:<id> 帳號:<account>", in English "ID: <id> Account: <account>"),
// and writes the identifier to the log.
#include <string>

#include "platform/core/component.h"
#include "platform/flow/flow_machine.h"

class test final : public platform::Component {
public:
    std::string ownaccount;
    platform::FlowMachine* fsm = nullptr;

    void describe(platform::Fields& f) override;
    void start() override;
};
