#include "store/settings_store.h"

#include <sqlite3.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <limits>
#include <thread>

#include "platform/core/log.h"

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
    platform::warn("store: " + reason + "; changes are kept for this session only");
}

// An I/O error or a full disk may pass; a busy file is already waited for by SQLite itself.
bool passing(int code) { return (code & 0xff) == SQLITE_IOERR || (code & 0xff) == SQLITE_FULL; }
bool busy(int code) { return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED; }

void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Pauses before each new try of an open, a flush, and the last flush when the store closes
// (which has no later save to fall back on, so it outwaits a lock holder longer).
constexpr int OpenPausesMs[] = {20, 60, 180};
constexpr int FlushPausesMs[] = {10, 30};
constexpr int LastFlushPausesMs[] = {100, 400, 1000};

// A path as the file name of an SQLite URI.
std::string uriPath(const std::string& path) {
    std::string out;
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            const char* hex = "0123456789ABCDEF";
            out += '%';
            out += hex[(static_cast<unsigned char>(c) >> 4) & 0xF];
            out += hex[static_cast<unsigned char>(c) & 0xF];
        } else {
            out += c;
        }
    }
    return out;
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
    auto opened = openRetrying();
    if (!opened && opened.error().damaged) {
        closeFile();
        entries_.clear();
        const std::string damage = opened.error().reason;
        auto moved = moveAside();
        if (!moved) {
            keepInMemoryOnly("the settings file " + file_.string() + " is damaged (" + damage +
                             ") and cannot be moved aside: " + moved.error());
            return;
        }
        platform::warn("store: the settings file was damaged (" + damage + "); moved it aside to " + *moved +
                      " and started with empty settings");
        opened = openRetrying();
    }
    if (!opened) {
        closeFile();
        std::string read = opened.error().loaded ? "read the saved settings" : readWithoutWriting();
        keepInMemoryOnly("cannot save settings in " + dataDir.string() + ": " + plainCause(opened.error()) + "; " + read);
    }
}

SettingsStore::~SettingsStore() {
    if (db_ && !changed_.empty()) {
        if (auto saved = saveRetrying(LastFlushPausesMs, true)) {
            changed_.clear();
        } else {
            platform::warn("store: cannot save settings in " + file_.parent_path().string() + " (" + saved.error() +
                          "); what was not saved is lost (" + std::to_string(changed_.size()) + " settings)");
        }
    }
    closeFile();
}

platform::Result<void, SettingsStore::OpenFailure> SettingsStore::openRetrying() {
    auto opened = openFile();
    for (int ms : OpenPausesMs) {
        if (opened || opened.error().damaged || !passing(opened.error().code)) break;
        closeFile();
        entries_.clear();
        pause(ms);
        opened = openFile();
    }
    return opened;
}

// Reads the file without writing anything, not even beside it: read-only, and when that is
// refused (no right to make the companion files, a lock held, a broken log) as a file that
// does not change, which takes no lock and reads no log.
std::string SettingsStore::readWithoutWriting() {
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return "there are no saved settings to read";
    std::string why;
    for (const char* how : {"?mode=ro", "?immutable=1"}) {
        entries_.clear();
        const std::string uri = "file:" + uriPath(file_.string()) + how;
        int rc = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_busy_timeout(db_, BusyTimeoutMs / 5);
            rc = load();
        }
        if (rc == SQLITE_OK) {
            closeFile();
            return "read the saved settings";
        }
        why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        closeFile();
    }
    entries_.clear();
    return "the saved settings cannot be read either (" + why + ")";
}

// What keeps the store from writing, in the player's words, with SQLite's own after it.
std::string SettingsStore::plainCause(const OpenFailure& opened) const {
    std::error_code ec;
    for (const char* companion : {"-wal", "-shm"}) {
        const std::string path = file_.string() + companion;
        if (std::filesystem::is_directory(path, ec)) return "a folder stands where its companion file " + path + " belongs";
    }
    if (access(file_.parent_path().c_str(), W_OK) != 0) return "the folder may not be written";
    switch (opened.code & 0xff) {
    case SQLITE_READONLY:
        return "the settings file may not be written" + (opened.reason.empty() ? "" : " (" + opened.reason + ")");
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return "another program holds the settings file's lock (" + opened.reason + ")";
    case SQLITE_FULL: return "the disk is full (" + opened.reason + ")";
    case SQLITE_IOERR: return "the disk reports an input/output error (" + opened.reason + ")";
    default: return opened.reason;
    }
}

// Everything is checked and read before anything is written, so a damaged file is set
// aside exactly as it was found.
platform::Result<void, SettingsStore::OpenFailure> SettingsStore::openFile() {
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return platform::Failure(failure(rc));
    // A read-only file still gives this session the player's progress.
    const bool readOnly = sqlite3_db_readonly(db_, "main") == 1;
    sqlite3_busy_timeout(db_, BusyTimeoutMs);

    {
        Statement check(db_, "PRAGMA quick_check");
        if ((rc = check.step()) != SQLITE_ROW) return platform::Failure(failure(rc));
        if (std::string verdict = check.text(0); verdict != "ok") {
            std::replace(verdict.begin(), verdict.end(), '\n', ' ');  // the log takes one line
            return platform::Failure(OpenFailure{true, verdict});
        }
    }
    bool hasTable = false;
    {
        Statement schema(db_, "SELECT type FROM sqlite_schema WHERE name = 'settings'");
        rc = schema.step();
        if (rc == SQLITE_ROW && schema.text(0) != "table") return platform::Failure(OpenFailure{true, "'settings' is not a table"});
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) return platform::Failure(failure(rc));
        hasTable = rc == SQLITE_ROW;
    }
    if (hasTable && (rc = load()) != SQLITE_OK) return platform::Failure(failure(rc));
    // From here on the player's progress is in memory, whatever else fails.
    auto afterLoad = [](OpenFailure f) {
        f.loaded = true;
        return platform::Failure(std::move(f));
    };
    if (readOnly) return afterLoad({false, "", SQLITE_READONLY});

    {
        Statement journal(db_, "PRAGMA journal_mode = WAL");
        if ((rc = journal.step()) != SQLITE_ROW) return afterLoad(failure(rc));
        // SQLite keeps the old mode when it cannot create the log beside the file.
        if (journal.text(0) != "wal") return afterLoad({false, "cannot create its write-ahead log"});
    }
    rc = sqlite3_exec(db_, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return afterLoad(failure(rc));
    rc = sqlite3_exec(db_,
                      "CREATE TABLE IF NOT EXISTS settings ("
                      " key TEXT PRIMARY KEY NOT NULL,"
                      " value ANY NOT NULL CHECK (typeof(value) IN ('integer', 'text'))"
                      ") STRICT",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return afterLoad(failure(rc));
    return {};
}

// What the file's content cannot explain (it is no database, is corrupt or holds a
// table of another shape) is damage; anything else is the place we cannot use.
SettingsStore::OpenFailure SettingsStore::failure(int code) const {
    std::string reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_ERROR:
    case SQLITE_FORMAT:
    case SQLITE_MISMATCH:
        return {true, reason, code};
    default:
        return {false, reason, code};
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
            platform::warn("store: ignored the entry " + key + ": it is neither a 32-bit integer nor a text");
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
platform::Result<std::string> SettingsStore::moveAside() const {
    std::error_code ec;
    const std::string base = file_.string() + ".damaged-" + timestamp();
    std::string target = base;
    for (int n = 2; std::filesystem::exists(target, ec); ++n) target = base + "-" + std::to_string(n);

    std::filesystem::rename(file_, target, ec);
    if (ec) return platform::Failure(ec.message());
    for (const char* companion : {"-wal", "-shm", "-journal"}) {
        const std::filesystem::path from = file_.string() + companion;
        if (!std::filesystem::exists(from, ec)) continue;
        std::filesystem::rename(from, target + companion, ec);
        if (ec) return platform::Failure(ec.message());
    }
    return target;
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
    if (auto saved = saveRetrying(FlushPausesMs, false)) {
        if (!lastSaveError_.empty()) platform::log("store: settings are saved again");
        lastSaveError_.clear();
        changed_.clear();
    } else if (saved.error() != lastSaveError_) {
        platform::warn("store: cannot save settings: " + saved.error() + "; the changes are kept for the next save");
        lastSaveError_ = saved.error();
    }
}

// Only the last flush waits out a busy file again; the others leave that to the next flush.
platform::Result<void> SettingsStore::saveRetrying(std::span<const int> pausesMs, bool outwaitLocks) {
    auto saved = saveChanges();
    for (int ms : pausesMs) {
        if (saved) break;
        const int rc = saved.error().code;
        if (!(passing(rc) || (outwaitLocks && busy(rc)))) break;
        pause(ms);
        saved = saveChanges();
    }
    if (!saved) return platform::Failure(std::move(saved.error().message));
    return {};
}

platform::Result<void, SettingsStore::SaveFailure> SettingsStore::saveChanges() {
    auto fail = [&] {
        SaveFailure f{sqlite3_extended_errcode(db_), sqlite3_errmsg(db_)};
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return platform::Failure(std::move(f));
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
    return {};
}

}  // namespace Drovane
