/*
 * Once started, checks its machine, then gives it one message joined from the device's identifier
 * and the account name.
 */
#include "account/diagnostic_display.h"

#include "account/service_request.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/log.h"

void test::describe(platform::Fields& f) {
    f.field("ownaccount", ownaccount);
    f.field("fsm", fsm);
}

void test::start() {
    checkMachine(*this, fsm);
    const std::string id = engine().services().get<platform::Device>().deviceId();
    setLogString(fsm, "ID:" + id + "帳號:" + ownaccount);
    platform::log(id);
}
