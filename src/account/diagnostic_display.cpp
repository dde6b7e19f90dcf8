#include "account/diagnostic_display.h"

#include "account/account_texts.h"
#include "account/service_request.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/device/device.h"

void test::describe(platform::Fields& f) {
    f.field("ownaccount", ownaccount);
    f.field("fsm", fsm);
}

void test::start() {
    checkMachine(*this, fsm);
    const std::string id = engine().services().get<platform::Device>().deviceId();
    // A space between the identifier and the account's caption, so that the two read apart.
    setLogString(fsm, std::string(account_texts::IdCaption.shown()) + id + " " + account_texts::AccountCaption.shown() +
                          ownaccount);
    platform::log(id);
}
