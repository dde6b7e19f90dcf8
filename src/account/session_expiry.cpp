/*
 * Decides at start whether a device may go on without network. The local time is taken first; with
 * network it is stored and the check ends, without it the stored text is read back and the whole
 * days since then are counted. The settings store is the only link between one run and the next,
 * so deleting its key makes the following offline start look like a first one.
 */
#include "account/session_expiry.h"

#include "account/service_request.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/device/device.h"
#include "store/keys.h"
#include "store/settings_store.h"

namespace keys = Drovane::keys;

void DateTimep::describe(platform::Fields& f) {
    f.field("fsm", fsm);
    f.field("dateTimeTextNow", dateTimeTextNow);
    f.field("dateTimeTextBefore", dateTimeTextBefore);
}

void DateTimep::ops(platform::Ops& o) { o.op("deletall", [this] { deletall(); }); }

void DateTimep::deletall() { engine().services().get<Drovane::SettingsStore>().remove(keys::KeydateTimeText); }

void DateTimep::start() {
    checkMachine(*this, fsm);
    auto& device = engine().services().get<platform::Device>();
    auto& store = engine().services().get<Drovane::SettingsStore>();
    if (!device.hasPermission(kPermission)) device.requestPermission(kPermission);
    const bool online = device.reachability() != platform::Reachability::NotReachable;
    DateTimeNow = platform::toLocal(device.now(), device.utcOffset());
    dateTimeTextNow = platform::dateTimeText(DateTimeNow);
    if (online) {
        store.writeString(keys::KeydateTimeText, dateTimeTextNow);
        return;
    }
    dateTimeTextBefore = store.readString(keys::KeydateTimeText);
    if (!dateTimeTextBefore.empty()) {
        if (auto before = platform::parseDateTime(dateTimeTextBefore)) {
            DateTimeBefore = *before;
        } else {
            // Not a time this game wrote: forgotten, so the next start with network starts afresh.
            platform::warn("account: KeydateTimeText \"" + dateTimeTextBefore + "\" is not a date and time; it is deleted");
            store.remove(keys::KeydateTimeText);
            dateTimeTextBefore.clear();
        }
    }
    // Reached empty in two ways: nothing was stored, or the stored text was unreadable and has
    // just been cleared. Neither logs the player out.
    if (dateTimeTextBefore.empty()) {
        platform::log("np");
        return;
    }
    // The cast drops the part of a day: 180 days and 23 hours count as 180 and pass, 181 days do
    // not.
    const auto days = std::chrono::duration_cast<std::chrono::days>(DateTimeNow - DateTimeBefore).count();
    platform::log("dayCount: " + std::to_string(days));
    if (days > kMaxOfflineDays) {
        store.remove(keys::KeydateTimeText);
        sendTo(fsm, "logout");
    }
}
