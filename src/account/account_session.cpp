/*
 * Signs out on the device alone: two writes to the store, then two globals emptied, with no
 * request sent.
 */
#include "account/account_session.h"

#include "account/service_request.h"
#include "platform/core/engine.h"
#include "platform/flow/flow_machine.h"
#include "store/keys.h"
#include "store/settings_store.h"

void AccountSession::ops(platform::Ops& o) { o.op("SignOut", [this] { SignOut(); }); }

void AccountSession::SignOut() {
    // A later successful login in json::GetPhotos removes this mark.
    engine().services().get<Drovane::SettingsStore>().writeInt(Drovane::keys::AccountSignedOutOffline, 1);
    writeSaveAccount(*this, 2);
    platform::FlowMachine::globals().set("token", std::string());
    platform::FlowMachine::globals().set("account", std::string());
}
