#pragma once
// `AccountSession`: forgets the device's session without asking the service, for the start
// page when the session has expired offline. SignOut writes "SaveAccount" 2 (flushed) and
// empties the globals "token" and "account", so that the next start without network does not
// let the device through; it also marks the device as signed out by itself, so that the next
// start with network sends no token check (the service still holds the old session) and
// shows the login page.
#include "platform/core/component.h"

class AccountSession final : public platform::Component {
public:
    void ops(platform::Ops& o) override;

    void SignOut();
};
