/*
 * Keeps the state of two-player matches in SQLite: one row per match, plus the input frames and
 * hashes each side has sent. A match is added by its host, joined once by a guest, then fed
 * through addFrames() and read back through frames(), with side 0 for the host and any other for
 * the guest. The per-side count in the match row ties those two together, since frames without
 * input leave no row. Public methods hold the mutex while they use the shared connection, and
 * those that write several tables do so in one transaction.
 */
#include "sqlite_match_storage.h"

#include "sqlite_statement.h"

namespace accountservice {

namespace {

// The defaults carry meaning: an empty guest_device is a match nobody has joined, and left_side -1
// is one nobody has left. IF NOT EXISTS leaves a table that is already there as it is, so a column
// added here does not reach existing files by itself.
const char* const schema = R"(
CREATE TABLE IF NOT EXISTS matches (
  code TEXT PRIMARY KEY,
  host_device TEXT NOT NULL,
  host_account TEXT NOT NULL,
  guest_device TEXT NOT NULL DEFAULT '',
  guest_account TEXT NOT NULL DEFAULT '',
  host_setup TEXT NOT NULL,
  guest_setup TEXT NOT NULL DEFAULT '',
  seed INTEGER NOT NULL,
  created INTEGER NOT NULL,
  host_known INTEGER NOT NULL DEFAULT 0,
  guest_known INTEGER NOT NULL DEFAULT 0,
  left_side INTEGER NOT NULL DEFAULT -1,
  host_finished INTEGER NOT NULL DEFAULT 0,
  guest_finished INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS match_frames (
  code TEXT NOT NULL,
  side INTEGER NOT NULL,
  frame INTEGER NOT NULL,
  events TEXT NOT NULL,
  PRIMARY KEY (code, side, frame)
);
CREATE TABLE IF NOT EXISTS match_hashes (
  code TEXT NOT NULL,
  side INTEGER NOT NULL,
  frame INTEGER NOT NULL,
  hash TEXT NOT NULL,
  PRIMARY KEY (code, side, frame)
);
)";

// A frame that holds no input is not stored.
bool isEmptyFrame(const std::string& events) { return events == "[]"; }

// Runs `work` as one write transaction, for a caller that holds the mutex. `work` must return a
// value, so callers with nothing to report return 0. Only an exception rolls back; a returned
// nullopt still commits.
template <class F>
auto inTransaction(sqlite3* db, F&& work) {
    // Takes the write lock before anything is read, so what `work` reads cannot be changed by
    // another connection before it writes.
    run(db, "BEGIN IMMEDIATE");
    try {
        auto result = work();
        run(db, "COMMIT");
        return result;
    } catch (...) {
        // Uses sqlite3_exec and ignores its result: run() could throw here and replace the error
        // being passed on.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

}  // namespace

SqliteMatchStorage::SqliteMatchStorage(const std::filesystem::path& file) {
    if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) {
        // A failed open usually still gives a handle, which holds the message and must be closed
        // here, because the destructor does not run when the constructor throws.
        std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw std::runtime_error("cannot open " + file.string() + ": " + why);
    }
    // Set before the setup below, which may itself have to wait for another connection's lock.
    sqlite3_busy_timeout(db_, 5000);
    char* error = nullptr;
    // Inputs come at play rate: a commit is not synced to the disk one by one (WAL keeps the
    // file whole; a power cut may lose the last moments of a match, which then ends).
    std::string setup = std::string("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;") + schema;
    if (sqlite3_exec(db_, setup.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string why = error ? error : "unknown error";
        sqlite3_free(error);
        sqlite3_close(db_);
        throw std::runtime_error("cannot set up the matches in " + file.string() + ": " + why);
    }
}

SqliteMatchStorage::~SqliteMatchStorage() { sqlite3_close(db_); }

// Stores only the host's half; the guest columns, counts and flags start at their defaults. False
// means the code is already taken, and the match there is unchanged.
bool SqliteMatchStorage::addMatch(const StoredMatch& m) {
    std::lock_guard lock(mutex_);
    Statement s(db_,
                "INSERT INTO matches (code, host_device, host_account, host_setup, seed, created) "
                "VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT(code) DO NOTHING",
                {m.code, m.device[0], m.account[0], m.setup[0], Seconds{m.seed}, m.created});
    s.step();
    return s.changes() == 1;
}

// Index 0 of each pair is the host and index 1 the guest, whose strings are empty until somebody
// joins. The column numbers follow the order of the SELECT.
std::optional<StoredMatch> SqliteMatchStorage::match(const std::string& code) {
    std::lock_guard lock(mutex_);
    Statement s(db_,
                "SELECT host_device, host_account, guest_device, guest_account, host_setup, guest_setup, seed, "
                "created, host_known, guest_known, left_side, host_finished, guest_finished FROM matches "
                "WHERE code = ?",
                {code});
    if (!s.step()) return std::nullopt;
    StoredMatch m;
    m.code = code;
    m.device = {s.text(0), s.text(2)};
    m.account = {s.text(1), s.text(3)};
    m.setup = {s.text(4), s.text(5)};
    m.seed = static_cast<std::uint32_t>(s.integer(6));
    m.created = s.integer(7);
    m.known = {static_cast<std::uint32_t>(s.integer(8)), static_cast<std::uint32_t>(s.integer(9))};
    m.leftSide = static_cast<int>(s.integer(10));
    m.finished = {s.integer(11) != 0, s.integer(12) != 0};
    return m;
}

// The test for an empty guest_device is part of the UPDATE, so of two guests joining at once only
// one changes the row. False covers both an unknown code and a match already joined.
bool SqliteMatchStorage::joinMatch(const std::string& code, const std::string& device, const std::string& account,
                                   const std::string& setup) {
    std::lock_guard lock(mutex_);
    Statement s(db_,
                "UPDATE matches SET guest_device = ?, guest_account = ?, guest_setup = ? "
                "WHERE code = ? AND guest_device = ''",
                {device, account, setup, code});
    s.step();
    return s.changes() == 1;
}

// Takes a run of frames starting at r.from and returns the side's new count, or nullopt if the
// match is unknown or the run would leave a gap. Runs may overlap what is known, so a sender can
// repeat frames.
std::optional<std::uint32_t> SqliteMatchStorage::addFrames(const std::string& code, int side, const MatchFrames& r) {
    std::lock_guard lock(mutex_);
    return inTransaction(db_, [&]() -> std::optional<std::uint32_t> {
        std::uint32_t known = 0;
        {
            Statement s(db_, side == 0 ? "SELECT host_known FROM matches WHERE code = ?"
                                       : "SELECT guest_known FROM matches WHERE code = ?",
                        {code});
            if (!s.step()) return std::nullopt;
            known = static_cast<std::uint32_t>(s.integer(0));
        }
        // Frames 0 to known - 1 are here already. With known 10, a run from 10 or earlier
        // connects, while one from 11 would leave frame 10 missing for good.
        if (r.from > known) return std::nullopt;
        // Skips the part already known. With known 10 and five frames from 8, i starts at 2 and
        // frames 10 to 12 are stored; with four frames from 3, i starts at 7 and nothing is.
        for (std::size_t i = known - r.from; i < r.frames.size(); ++i) {
            if (!isEmptyFrame(r.frames[i]))
                run(db_, "INSERT OR REPLACE INTO match_frames (code, side, frame, events) VALUES (?, ?, ?, ?)",
                    {code, Seconds{side}, static_cast<Seconds>(r.from + i), r.frames[i]});
        }
        // The count never goes back when an old run is repeated: known 10 with four frames from 3
        // gives max(10, 7) = 10. It also counts the empty frames that were not stored.
        const std::uint32_t now = std::max<std::uint32_t>(known, r.from + static_cast<std::uint32_t>(r.frames.size()));
        run(db_, side == 0 ? "UPDATE matches SET host_known = ? WHERE code = ?" : "UPDATE matches SET guest_known = ? WHERE code = ?",
            {Seconds{now}, code});
        // Hashes are taken even when no frame is new; the first one stored for a frame stays.
        for (const auto& [frame, hash] : r.hashes)
            run(db_, "INSERT OR IGNORE INTO match_hashes (code, side, frame, hash) VALUES (?, ?, ?, ?)",
                {code, Seconds{side}, Seconds{frame}, hash});
        return now;
    });
}

// Returns up to `most` known frames from `from` on, and separately the hashes from `hashFrom` on.
// An unknown match gives neither.
MatchFrames SqliteMatchStorage::frames(const std::string& code, int side, std::uint32_t from, std::uint32_t most,
                                       std::uint32_t hashFrom) {
    std::lock_guard lock(mutex_);
    MatchFrames out;
    out.from = from;
    std::uint32_t known = 0;
    {
        Statement s(db_, side == 0 ? "SELECT host_known FROM matches WHERE code = ?"
                                   : "SELECT guest_known FROM matches WHERE code = ?",
                    {code});
        if (!s.step()) return out;
        known = static_cast<std::uint32_t>(s.integer(0));
    }
    // Asking at or past the count gives no frames; without this, end - from below would wrap round
    // to a huge size.
    if (from >= known) {
        known = from;
    }
    // Known 100, from 90 and most 20 give end 100, so ten frames. The sum is made in 64 bits so
    // that a large `most` cannot wrap it.
    const std::uint32_t end = std::min<std::uint64_t>(known, std::uint64_t{from} + most);
    // Every frame starts as empty and the stored rows then fill in theirs; the SQL range keeps
    // frame - from inside the vector.
    out.frames.assign(end - from, "[]");
    Statement f(db_, "SELECT frame, events FROM match_frames WHERE code = ? AND side = ? AND frame >= ? AND frame < ?",
                {code, Seconds{side}, Seconds{from}, Seconds{end}});
    while (f.step()) out.frames[static_cast<std::size_t>(f.integer(0) - from)] = f.text(1);
    // At most 64 hashes a call, lowest frames first, so a caller can go on after the last one it
    // got.
    Statement h(db_, "SELECT frame, hash FROM match_hashes WHERE code = ? AND side = ? AND frame >= ? ORDER BY frame LIMIT 64",
                {code, Seconds{side}, Seconds{hashFrom}});
    while (h.step()) out.hashes.emplace_back(static_cast<std::uint32_t>(h.integer(0)), h.text(1));
    return out;
}

// Takes no lock: callers already hold the mutex, which cannot be locked twice, and call this
// inside their transaction.
void SqliteMatchStorage::removeInputs(const std::string& code) {
    run(db_, "DELETE FROM match_frames WHERE code = ?", {code});
    run(db_, "DELETE FROM match_hashes WHERE code = ?", {code});
}

// Only the first side to leave is recorded; a later call keeps left_side but still clears the
// inputs.
void SqliteMatchStorage::setLeft(const std::string& code, int side) {
    std::lock_guard lock(mutex_);
    inTransaction(db_, [&] {
        run(db_, "UPDATE matches SET left_side = ? WHERE code = ? AND left_side = -1", {Seconds{side}, code});
        removeInputs(code);
        return 0;
    });
}

// The inputs stay until both sides have finished, so the slower one can still fetch them.
void SqliteMatchStorage::setFinished(const std::string& code, int side) {
    std::lock_guard lock(mutex_);
    inTransaction(db_, [&] {
        run(db_, side == 0 ? "UPDATE matches SET host_finished = 1 WHERE code = ?"
                           : "UPDATE matches SET guest_finished = 1 WHERE code = ?",
            {code});
        Statement s(db_, "SELECT host_finished AND guest_finished FROM matches WHERE code = ?", {code});
        if (s.step() && s.integer(0) != 0) removeInputs(code);
        return 0;
    });
}

// With unjoinedBefore 1000 and anyBefore 400, a match created at 900 goes if nobody joined it and
// stays otherwise; one created at 399 goes either way. Returns the number of matches removed, not
// of their frames or hashes.
int SqliteMatchStorage::removeOldMatches(Seconds unjoinedBefore, Seconds anyBefore) {
    std::lock_guard lock(mutex_);
    return inTransaction(db_, [&] {
        const char* old = "(guest_device = '' AND created < ?) OR created < ?";
        // Frames and hashes go first, because their subqueries find the codes through the match
        // rows deleted last.
        run(db_, (std::string("DELETE FROM match_frames WHERE code IN (SELECT code FROM matches WHERE ") + old + ")").c_str(),
            {unjoinedBefore, anyBefore});
        run(db_, (std::string("DELETE FROM match_hashes WHERE code IN (SELECT code FROM matches WHERE ") + old + ")").c_str(),
            {unjoinedBefore, anyBefore});
        Statement s(db_, (std::string("DELETE FROM matches WHERE ") + old).c_str(), {unjoinedBefore, anyBefore});
        s.step();
        return s.changes();
    });
}

}  // namespace accountservice
