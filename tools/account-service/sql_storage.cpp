/*
 * Keeps accounts, sessions, per-address counters and registrations in SQL tables, with the same
 * statements for SQLite and PostgreSQL. Opening the storage first makes or converts the tables and
 * checks the password key; after that each call takes a connection from the shared pool and runs
 * one statement, or a transaction where several must hold together. Password digests are sealed
 * before they are written and opened again when an account is read. Conditional writes end in
 * RETURNING, so whether a row comes back tells the caller if the write took place, with no
 * separate read that another request could slip behind.
 */
#include "sql_storage.h"

#include "crypto.h"
#include "postgres_connection.h"
#include "sqlite_connection.h"

#include <charconv>
#include <stdexcept>

namespace accountservice {

namespace {

// Connections at most per copy of the service: enough for the front's workers, few enough
// that many copies fit in one PostgreSQL server's connection limit.
constexpr std::size_t mostConnections = 16;

// Text that does not start with a number leaves the value at 0 instead of throwing.
Seconds number(const std::string& text) {
    Seconds value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// These words are stored in address_counts as part of its key, so changing one would cut existing
// counts off from their counter.
const char* counterName(AddressCounter counter) {
    return counter == AddressCounter::WrongPasswords ? "wrong-password" : "registration";
}

// Relies on the column order device, account, session id, issued, superseded, which every query
// read through it must select first.
Session readSession(const SqlRow& r) { return Session{r[0], r[1], r[2], number(r[3]), r[4] != "0"}; }

// Runs `body` in a write transaction on `c`, rolled back when it throws.
template <class Body>
void inTransaction(SqlConnection& c, Body body) {
    // Stays outside the try: if the transaction cannot start, there is nothing to roll back.
    c.beginWrite();
    try {
        body();
        // A COMMIT that fails also lands in the catch below, so the caller hears of it as an
        // exception.
        c.script("COMMIT");
    } catch (...) {
        try {
            c.script("ROLLBACK");
        } catch (const std::exception&) {
            // the connection is lost; the pool replaces it
        }
        // Passes on the error that ended the body, not one from the rollback.
        throw;
    }
}

// readAccount() takes these columns by position, so both must change together.
constexpr const char* selectAccount =
    "SELECT name, password_sealed, status, phone, wrong_passwords, locked_until FROM accounts WHERE name = $1";
constexpr const char* selectSession =
    "SELECT device_id, account, session_id, issued, superseded FROM sessions WHERE device_id = $1";

}  // namespace

SqlStorage::SqlStorage(ConnectionPool::Make connect, const Dialect& dialect, std::string passwordKey)
    : pool_(std::move(connect), mostConnections), passwordKey_(std::move(passwordKey)) {
    auto c = pool_.take();
    setUp(*c, dialect);
}

// Brings any database to the current schema in one write transaction: a throw at any step rolls
// back what was done before it.
void SqlStorage::setUp(SqlConnection& c, const Dialect& dialect) {
    // Set inside the transaction but read after it, since the clean-up runs only once the
    // conversion is committed.
    bool converted = false;
    inTransaction(c, [&] {
        // Asked before the schema script, which makes the accounts table itself; afterwards a new
        // database would look like one with the first schema.
        bool hadAccounts = c.run(dialect.countAccountsTables).at(0).at(0) != "0";
        c.script(dialect.schema);
        auto stored = c.run("SELECT version FROM schema_version");
        // The first schema had no version table and kept each password's digest in the clear.
        Seconds version = !stored.empty() ? number(stored[0][0]) : hadAccounts ? 1 : 0;
        // Refuses rather than write the lower version number over a newer layout.
        if (version > schemaVersion)
            throw std::runtime_error("the database has schema version " + std::to_string(version) +
                                     ", newer than this service's " + std::to_string(schemaVersion));
        // The new column needs its default because rows already exist. Each digest is sealed with
        // its account's name, the same pair readAccount() opens it with.
        if (version == 1) {
            c.run("ALTER TABLE accounts ADD COLUMN password_sealed TEXT NOT NULL DEFAULT ''");
            for (const SqlRow& r : c.run("SELECT name, password_md5 FROM accounts"))
                c.run("UPDATE accounts SET password_sealed = $1 WHERE name = $2",
                      {sealHex(passwordKey_, r[0], r[1]), r[0]});
            // Comes after the loop, which still reads the digests from this column.
            c.run("ALTER TABLE accounts DROP COLUMN password_md5");
            converted = true;
        }
        // Written on every start, so a database that cannot be written stops the service here.
        if (stored.empty()) c.run("INSERT INTO schema_version (version) VALUES ($1)", {Seconds{schemaVersion}});
        else c.run("UPDATE schema_version SET version = $1", {Seconds{schemaVersion}});
        // One account is enough to tell a wrong key; with no accounts there is nothing to compare,
        // and the key given is accepted.
        auto some = c.run("SELECT name, password_sealed FROM accounts LIMIT 1");
        if (!some.empty() && !openHex(passwordKey_, some[0][0], some[0][1]))
            throw std::runtime_error("the password key does not open the passwords stored: it is not this database's");
    });
    // The digests in the clear may linger in the file's free pages until it is rewritten.
    if (converted && !dialect.afterConversion.empty()) c.script(dialect.afterConversion);
}

// Throws when the digest does not open, so an account never goes out without one. A status name
// that is not recognised reads as StatusOff.
Account SqlStorage::readAccount(const SqlRow& r) const {
    auto digest = openHex(passwordKey_, r[0], r[1]);
    if (!digest) throw std::runtime_error("storage: a stored password does not open with the password key");
    return Account{r[0], *digest, statusFromName(r[2]).value_or(AccountStatus::StatusOff), r[3],
                   static_cast<int>(number(r[4])), number(r[5])};
}

std::optional<Account> SqlStorage::account(const std::string& name) {
    auto rows = pool_.take()->run(selectAccount, {name});
    if (rows.empty()) return std::nullopt;
    return readAccount(rows[0]);
}

// A name already taken gives no row and so false, and the account that holds it stays unchanged.
bool SqlStorage::addAccount(const Account& a) {
    return !pool_.take()
                ->run("INSERT INTO accounts (name, password_sealed, status, phone) VALUES ($1, $2, $3, $4) "
                      "ON CONFLICT (name) DO NOTHING RETURNING name",
                      {a.name, sealHex(passwordKey_, a.name, a.passwordMd5), std::string(statusName(a.status)), a.phone})
                .empty();
}

// Also ends a running wait and forgets the wrong tries, in the same statement. False when no
// account has the name.
bool SqlStorage::setPassword(const std::string& name, const std::string& passwordMd5) {
    return !pool_.take()
                ->run("UPDATE accounts SET password_sealed = $1, wrong_passwords = 0, locked_until = 0 "
                      "WHERE name = $2 RETURNING name",
                      {sealHex(passwordKey_, name, passwordMd5), name})
                .empty();
}

bool SqlStorage::setStatus(const std::string& name, AccountStatus status) {
    return !pool_.take()
                ->run("UPDATE accounts SET status = $1 WHERE name = $2 RETURNING name",
                      {std::string(statusName(status)), name})
                .empty();
}

// Counts the try and sets the next wait in one statement. With 3 free tries, a first wait of 30
// and a longest of 600, tries 1 and 2 set no wait, try 3 sets 30, try 4 sets 60, try 7 sets 480,
// and try 8 would give 960, so it sets 600. From 20 doublings on the longest wait is used without
// shifting, which keeps the shift from overflowing. A wait that runs out does not reset the count.
std::optional<int> SqlStorage::countPasswordTry(const std::string& name, Seconds now, const WaitRule& rule) {
    // The wait is firstWait doubled once for each wrong password past the free ones, at most
    // longestWait; the condition on locked_until is read again once a racing update is done.
    auto rows = pool_.take()->run(
        "UPDATE accounts SET wrong_passwords = wrong_passwords + 1, locked_until = CASE "
        "WHEN wrong_passwords + 1 < $3 THEN locked_until "
        "WHEN wrong_passwords + 1 - $3 >= 20 THEN $2 + $5 "
        "WHEN ($4 << CAST(wrong_passwords + 1 - $3 AS INTEGER)) >= $5 THEN $2 + $5 "
        "ELSE $2 + ($4 << CAST(wrong_passwords + 1 - $3 AS INTEGER)) END "
        "WHERE name = $1 AND locked_until <= $2 RETURNING wrong_passwords",
        {name, now, Seconds{rule.freeWrongPasswords}, rule.firstWait, rule.longestWait});
    // Either the account does not exist or its wait is still running; the caller cannot tell which
    // from this.
    if (rows.empty()) return std::nullopt;
    return static_cast<int>(number(rows[0][0]));
}

void SqlStorage::clearWrongPasswords(const std::string& name) {
    pool_.take()->run("UPDATE accounts SET wrong_passwords = 0, locked_until = 0 WHERE name = $1", {name});
}

// Takes one use from the address's current window, or starts a new window once the old one has run
// out. With a window of 3600 and at most 5, a window begun at 1000 with 5 used refuses at 4599; at
// 4600 it restarts with 1 used. Both CASE expressions see the row as it was before the update, so
// they agree on whether the window is over.
bool SqlStorage::takeAllowance(const std::string& address, AddressCounter counter, const AddressLimit& limit,
                               Seconds now) {
    return !pool_.take()
                ->run("INSERT INTO address_counts (address, counter, window_start, used) VALUES ($1, $2, $3, 1) "
                      "ON CONFLICT (address, counter) DO UPDATE SET "
                      "used = CASE WHEN address_counts.window_start + $4 <= $3 THEN 1 ELSE address_counts.used + 1 END, "
                      "window_start = CASE WHEN address_counts.window_start + $4 <= $3 THEN $3 "
                      "ELSE address_counts.window_start END "
                      "WHERE address_counts.window_start + $4 <= $3 OR address_counts.used < $5 RETURNING used",
                      {address, std::string(counterName(counter)), now, limit.window, Seconds{limit.most}})
                .empty();
}

// The window's start stays as it is, and the condition keeps the count from going below zero.
void SqlStorage::giveBackAllowance(const std::string& address, AddressCounter counter) {
    pool_.take()->run("UPDATE address_counts SET used = used - 1 WHERE address = $1 AND counter = $2 AND used > 0",
                      {address, std::string(counterName(counter))});
}

void SqlStorage::startSession(const Session& session) {
    auto c = pool_.take();
    inTransaction(*c, [&] {
        // The account's row first: logins of one account on several devices at once then take
        // their turns instead of each holding sessions the other one wants to mark.
        c->run("UPDATE accounts SET wrong_passwords = wrong_passwords WHERE name = $1", {session.account});
        // Other devices' sessions are marked, not deleted, so a later lookup can still report them
        // as superseded.
        c->run("UPDATE sessions SET superseded = 1 WHERE account = $1 AND device_id <> $2",
               {session.account, session.deviceId});
        // A device has one row: a new login replaces its session, whichever account held it, and
        // clears the mark.
        c->run("INSERT INTO sessions (device_id, account, session_id, issued, superseded) VALUES ($1, $2, $3, $4, 0) "
               "ON CONFLICT (device_id) DO UPDATE SET account = excluded.account, session_id = excluded.session_id, "
               "issued = excluded.issued, superseded = 0",
               {session.deviceId, session.account, session.sessionId, session.issued});
    });
}

// A superseded session is returned too, with its flag set; nullopt means the device has no row.
std::optional<Session> SqlStorage::session(const std::string& deviceId) {
    auto rows = pool_.take()->run(selectSession, {deviceId});
    if (rows.empty()) return std::nullopt;
    return readSession(rows[0]);
}

// The first five columns follow readSession(). The last one tells a missing account from one with
// an odd status, which the text of the joined status cannot do. SqlMatchStorage appends its own
// columns after these, so a change here must also change sessionAndStatusColumnCount.
const char* const sessionAndStatusColumns =
    "s.device_id, s.account, s.session_id, s.issued, s.superseded, a.status, CASE WHEN a.name IS NULL THEN 0 ELSE 1 END";
// The left join keeps a session whose account is gone.
const char* const sessionAndStatusTables = "sessions s LEFT JOIN accounts a ON a.name = s.account";

// An empty status means the account does not exist; an unrecognised name reads as StatusOff, as in
// readAccount().
SessionAndStatus readSessionAndStatus(const SqlRow& r) {
    std::optional<AccountStatus> status;
    if (r[6] == "1") status = statusFromName(r[5]).value_or(AccountStatus::StatusOff);
    return {readSession(r), status};
}

std::optional<SessionAndStatus> SqlStorage::sessionAndStatus(const std::string& deviceId) {
    static const std::string sql = std::string("SELECT ") + sessionAndStatusColumns + " FROM " + sessionAndStatusTables +
                                   " WHERE s.device_id = $1";
    auto rows = pool_.take()->run(sql, {deviceId});
    if (rows.empty()) return std::nullopt;
    return readSessionAndStatus(rows[0]);
}

// Includes superseded sessions, in no set order.
std::vector<Session> SqlStorage::sessionsOf(const std::string& account) {
    std::vector<Session> out;
    for (const SqlRow& r :
         pool_.take()->run("SELECT device_id, account, session_id, issued, superseded FROM sessions WHERE account = $1",
                           {account}))
        out.push_back(readSession(r));
    return out;
}

// Leaves the superseded mark alone, so renewing does not bring a replaced session back. Without a
// row for the device nothing happens.
void SqlStorage::renewSession(const std::string& deviceId, const std::string& sessionId, Seconds issued) {
    pool_.take()->run("UPDATE sessions SET session_id = $1, issued = $2 WHERE device_id = $3",
                      {sessionId, issued, deviceId});
}

void SqlStorage::endSession(const std::string& deviceId) {
    pool_.take()->run("DELETE FROM sessions WHERE device_id = $1", {deviceId});
}

void SqlStorage::addRegistration(const Registration& r) {
    pool_.take()->run("INSERT INTO registrations (received, region, school, account, name, birth_date, phone, signed_in) "
                      "VALUES ($1, $2, $3, $4, $5, $6, $7, $8)",
                      {r.received, r.region, r.school, r.account, r.name, r.birthDate, r.phone,
                       Seconds{r.signedIn ? 1 : 0}});
}

// Ordered by the row's id, which addRegistration() leaves to the database to assign.
std::vector<Registration> SqlStorage::registrations() {
    std::vector<Registration> out;
    for (const SqlRow& r : pool_.take()->run("SELECT received, region, school, account, name, birth_date, phone, "
                                             "signed_in FROM registrations ORDER BY id"))
        out.push_back(Registration{number(r[0]), r[1], r[2], r[3], r[4], r[5], r[6], r[7] != "0"});
    return out;
}

// The connection makers hold their own copies of the path or address, because the pool keeps them
// after this function returns.
std::unique_ptr<Storage> openStorage(const std::string& database, const std::filesystem::path& sqliteFile,
                                     const std::string& passwordKey) {
    try {
        if (database.empty())
            return std::make_unique<SqlStorage>([sqliteFile] { return std::make_unique<SqliteConnection>(sqliteFile); },
                                                sqliteDialect(), passwordKey);
        if (!isPostgresAddress(database))
            throw std::runtime_error("--database takes a postgresql://USER@HOST:PORT/DATABASE address");
        return std::make_unique<SqlStorage>([database] { return std::make_unique<PostgresConnection>(database); },
                                            postgresDialect(), passwordKey);
    } catch (const std::runtime_error& e) {
        // Every std::runtime_error from above, a refused address, key or schema version included,
        // is rethrown with the database it concerns in front.
        std::string where = database.empty() ? sqliteFile.string() : describePostgres(database);
        throw std::runtime_error("cannot use the database " + where + ": " + e.what());
    }
}

}  // namespace accountservice
