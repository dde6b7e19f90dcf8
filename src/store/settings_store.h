#pragma once
// The device's settings store: text keys holding 32-bit integers or texts. Every screen
// hands its data to the next through it, and the player's progress lives in it.
//
// Reads and writes work on an in-memory copy, loaded when the store opens; flush() writes
// what changed since the last flush to <dataDir>/settings.sqlite3 in one transaction.
// Nothing here throws or reports an error to the caller: a damaged file is set aside and
// the game starts with empty settings; a file the game may read but not write (a read-only
// folder, another program holding its lock, a broken write-ahead log) gives its values and
// keeps changes for this session only, said once in the log; a busy file or an I/O error
// is tried again after short pauses; a failed flush keeps its changes for the next one, and
// the last flush, when the store closes, says plainly what is lost.
#include <filesystem>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "platform/core/result.h"

struct sqlite3;

namespace Drovane {

class SettingsStore {
public:
    // Opens or creates <dataDir>/settings.sqlite3, creating dataDir as needed.
    explicit SettingsStore(const std::filesystem::path& dataDir);
    ~SettingsStore();  // flushes
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Integers and texts are distinct kinds: a key read as the other kind gives the
    // fallback, as an absent key does.
    int readInt(std::string_view key, int fallback = 0) const;
    void writeInt(std::string_view key, int value);
    std::string readString(std::string_view key, std::string_view fallback = {}) const;
    void writeString(std::string_view key, std::string_view value);
    bool contains(std::string_view key) const;  // either kind
    void remove(std::string_view key);          // an absent key stays absent

    void flush();
    // False when the file could not be opened or written: values live for this session only.
    bool persistent() const { return db_ != nullptr; }

    // Every entry, for dumps.
    using Value = std::variant<int, std::string>;
    const std::map<std::string, Value, std::less<>>& entries() const { return entries_; }

private:
    // Why the file cannot be used: its content is damaged, or the place is unavailable.
    struct OpenFailure {
        bool damaged = false;
        std::string reason;
        int code = 0;         // what SQLite said, when it said something
        bool loaded = false;  // the entries were read before the failure
    };
    // Why a save failed, with SQLite's code, which says whether to try again.
    struct SaveFailure {
        int code = 0;
        std::string message;
    };

    platform::Result<void, OpenFailure> openFile();
    platform::Result<void, OpenFailure> openRetrying();
    OpenFailure failure(int code) const;
    int load();
    void closeFile();
    // The name the damaged file now has.
    platform::Result<std::string> moveAside() const;
    std::string readWithoutWriting();
    std::string plainCause(const OpenFailure& opened) const;
    platform::Result<void, SaveFailure> saveChanges();
    platform::Result<void> saveRetrying(std::span<const int> pausesMs, bool outwaitLocks);
    void set(std::string_view key, Value value);

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> entries_;
    std::set<std::string, std::less<>> changed_;  // keys written or removed since the last flush
    sqlite3* db_ = nullptr;
    std::string lastSaveError_;  // the failure already logged, so that a lasting one is said once
};

}  // namespace Drovane
