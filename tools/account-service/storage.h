#pragma once
// Everything the service keeps, behind one small interface: accounts with their wrong-password
// count, one session per device, and the registrations received. SQLite holds it now; a shared
// database serves several copies of the service the same way (docs/account-service.md).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace accountservice {

// Seconds since 1970-01-01 00:00 UTC.
using Seconds = std::int64_t;

enum class AccountStatus { Active, NotActivated, Expired, StatusOff, CourseOff };

struct Account {
    std::string name;
    std::string passwordMd5;  // MD5 of the password: what the login's secret is made from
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

class Storage {
public:
    virtual ~Storage() = default;

    virtual std::optional<Account> account(const std::string& name) = 0;
    // False when an account of that name exists already.
    virtual bool addAccount(const Account& account) = 0;
    // False when there is no such account.
    virtual bool setPassword(const std::string& name, const std::string& passwordMd5) = 0;
    virtual bool setStatus(const std::string& name, AccountStatus status) = 0;
    // Counts one more wrong password, atomically, and answers the new count.
    virtual int addWrongPassword(const std::string& name) = 0;
    virtual void lockUntil(const std::string& name, Seconds until) = 0;
    virtual void clearWrongPasswords(const std::string& name) = 0;

    // Starts `session` on its device, replacing that device's old one, and marks the account's
    // sessions on every other device superseded; all in one step.
    virtual void startSession(const Session& session) = 0;
    virtual std::optional<Session> session(const std::string& deviceId) = 0;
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
