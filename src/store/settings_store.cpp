#include "store/settings_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <iostream>
#include <limits>

#include "platform/log.h"

namespace Drovane {

namespace {

constexpr const char* FileName = "settings.sqlite3";
// Another copy of the game holding the file briefly is waited for; longer, and the
// flush is simply retried at the next one.
constexpr int BusyTimeoutMs = 500;

// A prepared statement that finalizes itself. A statement that failed to prepare
// reports that failure from step() and run().
class Statement {
public:
    Statement(sqlite3* db, const char* sql) : prepared_(sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr)) {}
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    int step() { return stmt_ ? sqlite3_step(stmt_) : prepared_; }
    // Steps once and makes the statement ready to be bound and run again.
    int run() {
        int rc = step();
        if (stmt_) sqlite3_reset(stmt_);
        return rc;
    }
    void bind(int index, std::string_view text) {
        if (stmt_) sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    void bind(int index, int value) {
        if (stmt_) sqlite3_bind_int(stmt_, index, value);
    }
    int type(int column) { return sqlite3_column_type(stmt_, column); }
    std::int64_t integer(int column) { return sqlite3_column_int64(stmt_, column); }
    std::string text(int column) {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int prepared_;
};

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

void keepInMemoryOnly(const std::string& reason) {
    std::string line = "store: " + reason + "; settings are kept for this session only";
    std::cerr << line << '\n';
    platform::log(line);
}

bool fitsInt(std::int64_t value) {
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

}  // namespace

SettingsStore::SettingsStore(const std::filesystem::path& dataDir) : file_(dataDir / FileName) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        keepInMemoryOnly("cannot create the settings folder " + dataDir.string() + ": " + ec.message());
        return;
    }
    OpenResult opened = openFile();
    if (opened.outcome == Opened::Damaged) {
        closeFile();
        entries_.clear();
        std::string movedTo, error;
        if (!moveAside(movedTo, error)) {
            keepInMemoryOnly("the settings file " + file_.string() + " is damaged (" + opened.reason +
                             ") and cannot be moved aside: " + error);
            return;
        }
        platform::log("store: the settings file was damaged (" + opened.reason + "); moved it aside to " + movedTo +
                      " and started with empty settings");
        opened = openFile();
    }
    if (opened.outcome != Opened::Ok) {
        closeFile();
        keepInMemoryOnly("cannot save settings in " + file_.string() + ": " + opened.reason);
    }
}

SettingsStore::~SettingsStore() {
    flush();
    closeFile();
}

// Everything is checked and read before anything is written, so a damaged file is set
// aside exactly as it was found.
SettingsStore::OpenResult SettingsStore::openFile() {
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return failure(rc);
    // A read-only file still gives this session the player's progress.
    const bool readOnly = sqlite3_db_readonly(db_, "main") == 1;
    sqlite3_busy_timeout(db_, BusyTimeoutMs);

    {
        Statement check(db_, "PRAGMA quick_check");
        if ((rc = check.step()) != SQLITE_ROW) return failure(rc);
        if (std::string verdict = check.text(0); verdict != "ok") {
            std::replace(verdict.begin(), verdict.end(), '\n', ' ');  // the log takes one line
            return {Opened::Damaged, verdict};
        }
    }
    bool hasTable = false;
    {
        Statement schema(db_, "SELECT type FROM sqlite_schema WHERE name = 'settings'");
        rc = schema.step();
        if (rc == SQLITE_ROW && schema.text(0) != "table") return {Opened::Damaged, "'settings' is not a table"};
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) return failure(rc);
        hasTable = rc == SQLITE_ROW;
    }
    if (hasTable && (rc = load()) != SQLITE_OK) return failure(rc);
    if (readOnly) return {Opened::Unavailable, "the file is read-only"};

    {
        Statement journal(db_, "PRAGMA journal_mode = WAL");
        if ((rc = journal.step()) != SQLITE_ROW) return failure(rc);
        // SQLite keeps the old mode when it cannot create the log beside the file.
        if (journal.text(0) != "wal") return {Opened::Unavailable, "cannot create its write-ahead log"};
    }
    rc = sqlite3_exec(db_, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failure(rc);
    rc = sqlite3_exec(db_,
                      "CREATE TABLE IF NOT EXISTS settings ("
                      " key TEXT PRIMARY KEY NOT NULL,"
                      " value ANY NOT NULL CHECK (typeof(value) IN ('integer', 'text'))"
                      ") STRICT",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failure(rc);
    return {Opened::Ok, {}};
}

// What the file's content cannot explain (it is no database, is corrupt or holds a
// table of another shape) is damage; anything else is the place we cannot use.
SettingsStore::OpenResult SettingsStore::failure(int code) const {
    std::string reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_ERROR:
    case SQLITE_FORMAT:
    case SQLITE_MISMATCH:
        return {Opened::Damaged, reason};
    default:
        return {Opened::Unavailable, reason};
    }
}

int SettingsStore::load() {
    Statement rows(db_, "SELECT key, value FROM settings");
    int rc;
    while ((rc = rows.step()) == SQLITE_ROW) {
        std::string key = rows.text(0);
        if (rows.type(1) == SQLITE_TEXT) {
            entries_.insert_or_assign(std::move(key), rows.text(1));
        } else if (rows.type(1) == SQLITE_INTEGER && fitsInt(rows.integer(1))) {
            entries_.insert_or_assign(std::move(key), static_cast<int>(rows.integer(1)));
        } else {
            platform::log("store: ignored the entry " + key + ": it is neither a 32-bit integer nor a text");
        }
    }
    if (rc == SQLITE_DONE) return SQLITE_OK;
    entries_.clear();
    return rc;
}

void SettingsStore::closeFile() {
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

// The file and its companions keep their bytes and pair up under the new name, so the
// damaged copy can still be opened and examined.
bool SettingsStore::moveAside(std::string& movedTo, std::string& error) const {
    std::error_code ec;
    const std::string base = file_.string() + ".damaged-" + timestamp();
    std::string target = base;
    for (int n = 2; std::filesystem::exists(target, ec); ++n) target = base + "-" + std::to_string(n);

    std::filesystem::rename(file_, target, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    for (const char* companion : {"-wal", "-shm", "-journal"}) {
        const std::filesystem::path from = file_.string() + companion;
        if (!std::filesystem::exists(from, ec)) continue;
        std::filesystem::rename(from, target + companion, ec);
        if (ec) {
            error = ec.message();
            return false;
        }
    }
    movedTo = target;
    return true;
}

int SettingsStore::readInt(std::string_view key, int fallback) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return fallback;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : fallback;
}

std::string SettingsStore::readString(std::string_view key, std::string_view fallback) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::string(fallback);
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(fallback);
}

void SettingsStore::writeInt(std::string_view key, int value) { set(key, value); }

void SettingsStore::writeString(std::string_view key, std::string_view value) { set(key, std::string(value)); }

bool SettingsStore::contains(std::string_view key) const { return entries_.find(key) != entries_.end(); }

void SettingsStore::set(std::string_view key, Value value) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        entries_.emplace(key, std::move(value));
    } else if (it->second != value) {
        it->second = std::move(value);
    } else {
        return;
    }
    changed_.emplace(key);
}

void SettingsStore::remove(std::string_view key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return;
    entries_.erase(it);
    changed_.emplace(key);
}

void SettingsStore::flush() {
    if (!db_ || changed_.empty()) return;
    std::string error;
    if (saveChanges(error)) {
        changed_.clear();
    } else {
        platform::log("store: cannot save settings: " + error + "; the changes are kept for the next save");
    }
}

bool SettingsStore::saveChanges(std::string& error) {
    auto fail = [&] {
        error = sqlite3_errmsg(db_);
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
    {
        Statement upsert(db_,
                         "INSERT INTO settings (key, value) VALUES (?1, ?2)"
                         " ON CONFLICT (key) DO UPDATE SET value = excluded.value");
        Statement erase(db_, "DELETE FROM settings WHERE key = ?1");
        for (const std::string& key : changed_) {
            auto it = entries_.find(key);
            int rc;
            if (it == entries_.end()) {
                erase.bind(1, key);
                rc = erase.run();
            } else {
                upsert.bind(1, key);
                if (const int* number = std::get_if<int>(&it->second)) {
                    upsert.bind(2, *number);
                } else {
                    upsert.bind(2, std::get<std::string>(it->second));
                }
                rc = upsert.run();
            }
            if (rc != SQLITE_DONE) return fail();
        }
    }
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
    return true;
}

}  // namespace Drovane
