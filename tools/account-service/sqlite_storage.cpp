/*
 * Keeps accounts, device sessions and registrations in one SQLite file over a single connection.
 * Each public method locks the mutex, runs its SQL through Statement or run(), and turns rows back
 * into structs by column position. Wrong-password counts and lock times are only stored here:
 * nothing in this code compares them with a limit or the clock. A device has at most one session
 * row, and starting a session marks the account's rows on other devices as superseded instead of
 * deleting them.
 */
#include "sqlite_storage.h"

#include "sqlite_statement.h"

#include <sqlite3.h>

#include <stdexcept>

namespace accountservice {

namespace {

// Runs at every opening; tables that exist are left alone, so a changed column here does not alter
// an existing file.
const char* const schema = R"(
CREATE TABLE IF NOT EXISTS accounts (
  name TEXT PRIMARY KEY,
  password_md5 TEXT NOT NULL,
  status TEXT NOT NULL,
  phone TEXT NOT NULL DEFAULT '',
  wrong_passwords INTEGER NOT NULL DEFAULT 0,
  locked_until INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS sessions (
  device_id TEXT PRIMARY KEY,
  account TEXT NOT NULL,
  session_id TEXT NOT NULL,
  issued INTEGER NOT NULL,
  superseded INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS sessions_by_account ON sessions(account);
CREATE TABLE IF NOT EXISTS registrations (
  id INTEGER PRIMARY KEY,
  received INTEGER NOT NULL,
  region TEXT NOT NULL,
  school TEXT NOT NULL,
  account TEXT NOT NULL,
  name TEXT NOT NULL,
  birth_date TEXT NOT NULL,
  phone TEXT NOT NULL,
  signed_in INTEGER NOT NULL
);
)";

// Expects the columns in the order account() selects them; change both together.
Account readAccount(const Statement& s) {
    Account a;
    a.name = s.text(0);
    a.passwordMd5 = s.text(1);
    // A status name that is not recognised reads as StatusOff, so the account is still returned.
    a.status = statusFromName(s.text(2)).value_or(AccountStatus::StatusOff);
    a.phone = s.text(3);
    a.wrongPasswords = static_cast<int>(s.integer(4));
    a.lockedUntil = s.integer(5);
    return a;
}

// Both session() and sessionsOf() must select their columns in this order, which is also the field
// order of Session.
Session readSession(const Statement& s) {
    return Session{s.text(0), s.text(1), s.text(2), s.integer(3), s.integer(4) != 0};
}

}  // namespace

// Each failure closes the handle before throwing, because the destructor does not run for an
// object whose constructor threw.
SqliteStorage::SqliteStorage(const std::filesystem::path& file) {
    if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) {
        std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw std::runtime_error("cannot open " + file.string() + ": " + why);
    }
    // Statements wait up to five seconds for another connection's lock before they fail, the setup
    // below included.
    sqlite3_busy_timeout(db_, 5000);
    char* error = nullptr;
    std::string setup = std::string("PRAGMA journal_mode=WAL;") + schema;
    if (sqlite3_exec(db_, setup.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string why = error ? error : "unknown error";
        sqlite3_free(error);
        sqlite3_close(db_);
        throw std::runtime_error("cannot set up " + file.string() + ": " + why);
    }
}

SqliteStorage::~SqliteStorage() { sqlite3_close(db_); }

std::optional<Account> SqliteStorage::account(const std::string& name) {
    std::lock_guard lock(mutex_);
    Statement s(db_,
                "SELECT name, password_md5, status, phone, wrong_passwords, locked_until FROM accounts WHERE name = ?",
                {name});
    if (!s.step()) return std::nullopt;
    return readAccount(s);
}

// Returns false and changes nothing if the name is taken. The wrong-password count and lock time
// in `a` are not used: a new row starts with both at 0.
bool SqliteStorage::addAccount(const Account& a) {
    std::lock_guard lock(mutex_);
    Statement s(db_,
                "INSERT INTO accounts (name, password_md5, status, phone) VALUES (?, ?, ?, ?) "
                "ON CONFLICT(name) DO NOTHING",
                {a.name, a.passwordMd5, std::string(statusName(a.status)), a.phone});
    s.step();
    return s.changes() == 1;
}

// A new password also clears the wrong tries and the lock, in the same UPDATE. False means there
// is no such account.
bool SqliteStorage::setPassword(const std::string& name, const std::string& passwordMd5) {
    std::lock_guard lock(mutex_);
    Statement s(db_, "UPDATE accounts SET password_md5 = ?, wrong_passwords = 0, locked_until = 0 WHERE name = ?",
                {passwordMd5, name});
    s.step();
    return s.changes() == 1;
}

// SQLite counts matched rows, so setting the status an account already has still returns true;
// false means an unknown name.
bool SqliteStorage::setStatus(const std::string& name, AccountStatus status) {
    std::lock_guard lock(mutex_);
    Statement s(db_, "UPDATE accounts SET status = ? WHERE name = ?", {std::string(statusName(status)), name});
    s.step();
    return s.changes() == 1;
}

// Adds one and reads the result in a single statement, so two tries at once cannot get the same
// number. A stored 2 becomes 3 and returns 3; 0 means no such account.
int SqliteStorage::addWrongPassword(const std::string& name) {
    std::lock_guard lock(mutex_);
    Statement s(db_, "UPDATE accounts SET wrong_passwords = wrong_passwords + 1 WHERE name = ? RETURNING wrong_passwords",
                {name});
    int count = s.step() ? static_cast<int>(s.integer(0)) : 0;
    // Steps to the end so that the write completes here, where an error still throws, and not in
    // the destructor, which ignores it.
    while (s.step()) {
    }
    return count;
}

// Leaves the count of wrong passwords as it is; clearWrongPasswords() resets both. An unknown name
// changes nothing and is not reported.
void SqliteStorage::lockUntil(const std::string& name, Seconds until) {
    std::lock_guard lock(mutex_);
    run(db_, "UPDATE accounts SET locked_until = ? WHERE name = ?", {until, name});
}

void SqliteStorage::clearWrongPasswords(const std::string& name) {
    std::lock_guard lock(mutex_);
    run(db_, "UPDATE accounts SET wrong_passwords = 0, locked_until = 0 WHERE name = ?", {name});
}

// Signing in on device B while A holds a session for the account sets A's row to superseded and
// writes B's with 0. One transaction covers both, so a failure between them cannot supersede A
// without starting B.
void SqliteStorage::startSession(const Session& session) {
    std::lock_guard lock(mutex_);
    run(db_, "BEGIN IMMEDIATE");
    try {
        run(db_, "UPDATE sessions SET superseded = 1 WHERE account = ? AND device_id <> ?",
            {session.account, session.deviceId});
        // A device that already has a row, even for another account, has it overwritten, which
        // also clears an earlier superseded mark.
        run(db_,
            "INSERT INTO sessions (device_id, account, session_id, issued, superseded) VALUES (?, ?, ?, ?, 0) "
            "ON CONFLICT(device_id) DO UPDATE SET account = excluded.account, session_id = excluded.session_id, "
            "issued = excluded.issued, superseded = 0",
            {session.deviceId, session.account, session.sessionId, session.issued});
        run(db_, "COMMIT");
    } catch (...) {
        // The result is ignored so that a failed rollback does not hide the first error.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

// Also returns a superseded session, with its flag set; nullopt means the device has no row at
// all.
std::optional<Session> SqliteStorage::session(const std::string& deviceId) {
    std::lock_guard lock(mutex_);
    Statement s(db_, "SELECT device_id, account, session_id, issued, superseded FROM sessions WHERE device_id = ?",
                {deviceId});
    if (!s.step()) return std::nullopt;
    return readSession(s);
}

// Includes superseded sessions, in no fixed order; empty if the account has none.
std::vector<Session> SqliteStorage::sessionsOf(const std::string& account) {
    std::lock_guard lock(mutex_);
    Statement s(db_, "SELECT device_id, account, session_id, issued, superseded FROM sessions WHERE account = ?",
                {account});
    std::vector<Session> out;
    while (s.step()) out.push_back(readSession(s));
    return out;
}

// Changes only the id and the time, so a superseded session stays superseded. Without a row for
// the device nothing happens; no session is created.
void SqliteStorage::renewSession(const std::string& deviceId, const std::string& sessionId, Seconds issued) {
    std::lock_guard lock(mutex_);
    run(db_, "UPDATE sessions SET session_id = ?, issued = ? WHERE device_id = ?", {sessionId, issued, deviceId});
}

// Removes the row whether or not it was superseded; a device without one is no error.
void SqliteStorage::endSession(const std::string& deviceId) {
    std::lock_guard lock(mutex_);
    run(db_, "DELETE FROM sessions WHERE device_id = ?", {deviceId});
}

// The id is left for SQLite to number, and registrations() sorts by it. The flag goes in as 0 or 1
// because a Value holds only text or Seconds.
void SqliteStorage::addRegistration(const Registration& r) {
    std::lock_guard lock(mutex_);
    run(db_,
        "INSERT INTO registrations (received, region, school, account, name, birth_date, phone, signed_in) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        {r.received, r.region, r.school, r.account, r.name, r.birthDate, r.phone, Seconds{r.signedIn ? 1 : 0}});
}

std::vector<Registration> SqliteStorage::registrations() {
    std::lock_guard lock(mutex_);
    Statement s(db_,
                "SELECT received, region, school, account, name, birth_date, phone, signed_in FROM registrations "
                "ORDER BY id",
                {});
    std::vector<Registration> out;
    while (s.step())
        out.push_back(Registration{s.integer(0), s.text(1), s.text(2), s.text(3), s.text(4), s.text(5), s.text(6),
                                   s.integer(7) != 0});
    return out;
}

}  // namespace accountservice
