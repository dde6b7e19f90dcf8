#pragma once
// The four requests of the game's account pages, answered from the storage: login, token check,
// logout and registration. Knows nothing of HTTP; the HTTPS front hands it the decoded form.
#include "storage.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace accountservice {

// The form fields in the order they arrived, duplicates kept.
using Form = std::vector<std::pair<std::string, std::string>>;

struct ServiceSettings {
    std::string applicationKey;  // what "ls" must carry
    std::string tokenKey;  // secret bytes the session tokens are derived with
    // The zone of each region's devices: a login "time" counts seconds of the device's local
    // clock from 1970-01-01 08:00, so it matches the service's clock read in the device's zone.
    // The Taiwan region's devices share one zone. The other region's devices may be in any:
    // unless one is set, a time is taken when it is the clock read in any real zone offset.
    Seconds utcOffsetTW = 8 * 3600;
    std::optional<Seconds> utcOffsetOther;
    Seconds timeTolerance = 5 * 60;
    Seconds renewAfter = 7 * 24 * 3600;  // a token check renews an older token (code 101)
    WaitRule wait;  // after wrong passwords in a row on one account
    // From one source address, across all accounts: a school's players behind one address
    // stay well inside these, a client trying passwords or filling the database does not.
    AddressLimit wrongPasswordsPerAddress{60, 3600};
    AddressLimit registrationsPerAddress{60, 3600};
};

struct Answer {
    int code = 0;
    nlohmann::json body;  // what goes back to the game, secrets included
};

// Longest field value in bytes; longer ones are refused with BadRequest.
inline constexpr std::size_t maxFieldBytes = 256;

class AccountService {
public:
    AccountService(Storage& storage, ServiceSettings settings, std::function<Seconds()> clock);

    // `source` is the address the request came from; the limits per address count by it.
    // `region` is "tw" or "other", the port the request came in on; it picks the zone.
    Answer login(const Form& form, const std::string& source, const std::string& region);
    Answer checkToken(const Form& form);
    Answer logout(const Form& form);
    Answer registerAccount(const Form& form, const std::string& region, const std::string& source);

    // The signed-in session whose device ("dudid") and token ("token") the form carries, with
    // the application key; else nullopt and the code that refuses it.
    std::optional<Session> signedInSession(const Form& form, int& refusal);
    // The same, with the device's session read by `read` (which may read more beside it).
    using SessionRead = std::function<std::optional<SessionAndStatus>(const std::string& deviceId)>;
    std::optional<Session> signedInSession(const Form& form, int& refusal, const SessionRead& read);

    // The token of a session, as the game receives it.
    std::string tokenOf(const Session& session) const;

private:
    Answer codeOnly(int code) const;
    Answer signedIn(const Session& session, int code);

    Storage& storage_;
    ServiceSettings settings_;
    std::function<Seconds()> clock_;
};

// The login "time" that a device in `utcOffset` sends at `now`.
Seconds deviceTime(Seconds now, Seconds utcOffset);

// Whether `time` is within `tolerance` of what a device at `now` sends in `utcOffset`, or,
// without one, in any real zone offset: whole quarter hours from -12:00 to +14:00.
bool timeFits(Seconds time, Seconds now, std::optional<Seconds> utcOffset, Seconds tolerance);

// True for a calendar date as the game's registration page takes it (platform/core/calendar_date.h):
// year 1 to 9999, month, day, as "2001-02-03", "2001/2/3", "2001.02.03" or "20010203",
// optionally followed by a time of day.
bool isBirthDate(const std::string& text);

}  // namespace accountservice
