/*
 * Reads strDate when Judge is called and answers the machine with one of two events.
 */
#include "account/date_check.h"

#include "account/service_request.h"

void yyyymmdd::describe(platform::Fields& f) {
    f.field("strDate", strDate);
    f.field("fsm", fsm);
}

void yyyymmdd::ops(platform::Ops& o) { o.op("Judge", [this] { Judge(); }); }

void yyyymmdd::awake() { checkMachine(*this, fsm); }

void yyyymmdd::Judge() {
    auto date = platform::readCalendarDate(strDate);
    if (!date) {
        sendTo(fsm, "wrong");
        return;
    }
    // Stored before the event, so that date() is current when "correct" arrives; after "wrong" the
    // earlier date stays.
    dtDate_ = platform::localSeconds(*date);
    sendTo(fsm, "correct");
}
