#include "account/account_session.h"

#include "account/service_request.h"
#include "platform/flow/flow_machine.h"

void AccountSession::ops(platform::Ops& o) { o.op("SignOut", [this] { SignOut(); }); }

void AccountSession::SignOut() {
    writeSaveAccount(*this, 2);
    platform::FlowMachine::globals().set("token", std::string());
    platform::FlowMachine::globals().set("account", std::string());
}
