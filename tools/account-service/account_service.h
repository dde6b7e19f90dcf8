#pragma once
// The four requests of the game's account pages, answered from the storage: login, token check,
// logout and registration. Knows nothing of HTTP; the HTTPS front hands it the decoded form.
#include "storage.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace accountservice {

// The form fields in the order they arrived, duplicates kept.
using Form = std::vector<std::pair<std::string, std::string>>;

struct ServiceSettings {
    std::string applicationKey;  // what "ls" must carry
    std::string tokenKey;  // secret bytes the session tokens are derived with
    // The devices' zone: a login "time" counts seconds of the device's local clock from
    // 1970-01-01 08:00, so it matches the service's clock only read in that zone.
    Seconds utcOffset = 8 * 3600;
    Seconds timeTolerance = 5 * 60;
    Seconds renewAfter = 7 * 24 * 3600;  // a token check renews an older token (code 101)
    int freeWrongPasswords = 5;  // wrong passwords in a row before the account waits
    Seconds firstWait = 30;  // doubled with every further wrong password
    Seconds longestWait = 15 * 60;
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
    Answer login(const Form& form, const std::string& source);
    Answer checkToken(const Form& form);
    Answer logout(const Form& form);
    Answer registerAccount(const Form& form, const std::string& region, const std::string& source);

    // The token of a session, as the game receives it.
    std::string tokenOf(const Session& session) const;

private:
    Answer codeOnly(int code) const;
    Answer signedIn(const Session& session, int code);
    Seconds waitAfter(int wrongPasswords) const;

    Storage& storage_;
    ServiceSettings settings_;
    std::function<Seconds()> clock_;
};

// The login "time" that a device in `utcOffset` sends at `now`.
Seconds deviceTime(Seconds now, Seconds utcOffset);

// True for a calendar date written year, month, day: "2001-02-03", "2001/2/3", "2001.02.03",
// "20010203", optionally followed by a space and a time of day.
bool isBirthDate(const std::string& text);

}  // namespace accountservice
