#include "sqlite_connection.h"

#include <sqlite3.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace accountservice {

namespace {

// SQLite reads ?1, ?2, ... where the shared statements write $1, $2, ...
std::string sqliteText(const std::string& sql) {
    std::string out = sql;
    for (char& c : out)
        if (c == '$') c = '?';
    return out;
}

// Resets a statement after use, whatever happened, so the next run starts clean.
struct ResetAfter {
    sqlite3_stmt* stmt;
    ~ResetAfter() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

// Another connection is writing: wait a little and try again, for up to five seconds. Writes
// take well under a millisecond, so short naps keep the writers' turns close together where
// SQLite's own time-out sleeps up to 100 ms at a time.
int waitForWriter(void*, int tries) {
    constexpr int napMicroseconds = 200;
    if (tries * napMicroseconds >= 5'000'000) return 0;
    std::this_thread::sleep_for(std::chrono::microseconds(napMicroseconds));
    return 1;
}

}  // namespace

SqliteConnection::SqliteConnection(const std::filesystem::path& file) {
    // SQLite counts its memory under one process-wide lock by default, which every statement
    // of every connection takes several times: the service's requests would queue on it.
    static const int noMemoryCount = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    (void)noMemoryCount;
    int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) {
        std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw std::runtime_error("cannot open it: " + why);
    }
    // Opened read-only when the file cannot be written: every login would then fail.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        sqlite3_close(db_);
        throw std::runtime_error("it can only be read, so no login could be counted or session kept");
    }
    sqlite3_busy_handler(db_, waitForWriter, nullptr);
    char* error = nullptr;
    // In WAL mode NORMAL syncs at checkpoints, not at every commit: a power cut may forget the
    // last logins (their players sign in again) but never damages the file.
    if (sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr, &error) !=
        SQLITE_OK) {
        std::string why = error ? error : "unknown error";
        sqlite3_free(error);
        sqlite3_close(db_);
        throw std::runtime_error("cannot set it up: " + why);
    }
}

SqliteConnection::~SqliteConnection() {
    for (auto& [sql, stmt] : prepared_) sqlite3_finalize(stmt);
    sqlite3_close(db_);
}

void SqliteConnection::fail() const { throw std::runtime_error(std::string("storage: ") + sqlite3_errmsg(db_)); }

std::vector<SqlRow> SqliteConnection::run(const std::string& sql, std::span<const SqlValue> values) {
    sqlite3_stmt*& stmt = prepared_[sql];
    if (!stmt && sqlite3_prepare_v3(db_, sqliteText(sql).c_str(), -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) !=
                     SQLITE_OK) {
        prepared_.erase(sql);
        fail();
    }
    ResetAfter reset{stmt};
    int index = 1;
    for (const SqlValue& v : values) {
        int rc = std::holds_alternative<std::string>(v)
                     ? sqlite3_bind_text(stmt, index, std::get<std::string>(v).data(),
                                         static_cast<int>(std::get<std::string>(v).size()), SQLITE_TRANSIENT)
                     : sqlite3_bind_int64(stmt, index, std::get<Seconds>(v));
        if (rc != SQLITE_OK) fail();
        ++index;
    }
    std::vector<SqlRow> rows;
    for (;;) {
        int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) fail();
        SqlRow row;
        for (int c = 0, n = sqlite3_column_count(stmt); c < n; ++c) {
            auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
            row.emplace_back(p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt, c))) : std::string());
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void SqliteConnection::script(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string why = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("storage: " + why);
    }
}

// IMMEDIATE takes the write lock at once: a transaction that read first and wrote later could
// find another writer in between and fail instead of waiting.
void SqliteConnection::beginWrite() { script("BEGIN IMMEDIATE"); }

const Dialect& sqliteDialect() {
    static const Dialect dialect{R"(
CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS accounts (
  name TEXT PRIMARY KEY,
  password_sealed TEXT NOT NULL,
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
CREATE TABLE IF NOT EXISTS address_counts (
  address TEXT NOT NULL,
  counter TEXT NOT NULL,
  window_start INTEGER NOT NULL,
  used INTEGER NOT NULL,
  PRIMARY KEY (address, counter)
);
)",
                                 "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'accounts'",
                                 "VACUUM; PRAGMA wal_checkpoint(TRUNCATE);"};
    return dialect;
}

}  // namespace accountservice
