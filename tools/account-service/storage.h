#pragma once
// Everything the service keeps, behind one small interface: accounts with their wrong-password
// count, one session per device, the registrations received and the counts per source
// address. Each call is one statement or one transaction, so several copies of the service
// on one database stay consistent; every implementation may be called from several threads
// at once (each call takes a connection of its own from a small pool).
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace accountservice {

// Seconds since 1970-01-01 00:00 UTC.
using Seconds = std::int64_t;

enum class AccountStatus { Active, NotActivated, Expired, StatusOff, CourseOff };

struct Account {
    std::string name;
    std::string passwordMd5;  // MD5 of the password: what the login's secret is made from; stored sealed
    AccountStatus status = AccountStatus::Active;
    std::string phone;
    int wrongPasswords = 0;  // in a row, since the last good one
    Seconds lockedUntil = 0;  // no login is checked before this
};

// A device's session. Its token is not stored: it is derived from `sessionId` and the
// service's key, so the stored data alone signs nobody in.
struct Session {
    std::string deviceId;
    std::string account;
    std::string sessionId;
    Seconds issued = 0;
    bool superseded = false;  // the account has signed in on another device since
};

struct Registration {
    Seconds received = 0;
    std::string region;
    std::string school, account, name, birthDate, phone;
    bool signedIn = false;  // sent with the account's current token
};

// How wrong passwords in a row make an account wait.
struct WaitRule {
    int freeWrongPasswords = 5;  // before the account waits
    Seconds firstWait = 30;  // doubled with every further wrong password
    Seconds longestWait = 15 * 60;
};

// What is counted per source address, and how much of it each address may use.
enum class AddressCounter { WrongPasswords, Registrations };
struct AddressLimit {
    int most = 0;  // in each window
    Seconds window = 3600;
};

// A device's session with its account's status (none when the account is gone).
using SessionAndStatus = std::pair<Session, std::optional<AccountStatus>>;

class Storage {
public:
    virtual ~Storage() = default;

    virtual std::optional<Account> account(const std::string& name) = 0;
    // False when an account of that name exists already.
    virtual bool addAccount(const Account& account) = 0;
    // False when there is no such account.
    virtual bool setPassword(const std::string& name, const std::string& passwordMd5) = 0;
    virtual bool setStatus(const std::string& name, AccountStatus status) = 0;
    // Counts one more password try as wrong unless the account waits at `now`, and once the free
    // ones are used makes it wait by `rule`; in one step. Answers the new count, or nothing when
    // the account waits or is gone: then the password must not be checked. A try that turns out
    // right clears the count, so parallel tries can never check more than the free ones.
    virtual std::optional<int> countPasswordTry(const std::string& name, Seconds now, const WaitRule& rule) = 0;
    virtual void clearWrongPasswords(const std::string& name) = 0;

    // Takes one from `address`'s allowance of `counter` in the window holding `now`; false, and
    // nothing taken, when the window's allowance is used up. In one step.
    virtual bool takeAllowance(const std::string& address, AddressCounter counter, const AddressLimit& limit,
                               Seconds now) = 0;
    // Gives back one taken for a request that turned out not to count.
    virtual void giveBackAllowance(const std::string& address, AddressCounter counter) = 0;

    // Starts `session` on its device, replacing that device's old one, and marks the account's
    // sessions on every other device superseded; all in one step.
    virtual void startSession(const Session& session) = 0;
    virtual std::optional<Session> session(const std::string& deviceId) = 0;
    // A device's session with its account's status (none when the account is gone), in one
    // read: what every match request checks.
    virtual std::optional<SessionAndStatus> sessionAndStatus(const std::string& deviceId) = 0;
    virtual std::vector<Session> sessionsOf(const std::string& account) = 0;
    virtual void renewSession(const std::string& deviceId, const std::string& sessionId, Seconds issued) = 0;
    virtual void endSession(const std::string& deviceId) = 0;

    virtual void addRegistration(const Registration& registration) = 0;
    virtual std::vector<Registration> registrations() = 0;
};

// The stored name of a status ("active", "not-activated", "expired", "off", "course-off").
const char* statusName(AccountStatus status);
std::optional<AccountStatus> statusFromName(const std::string& name);

}  // namespace accountservice
