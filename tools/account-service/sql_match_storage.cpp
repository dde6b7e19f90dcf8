#include "sql_match_storage.h"

#include "postgres_connection.h"
#include "sqlite_connection.h"

#include <algorithm>
#include <exception>
#include <tuple>
#include <stdexcept>

namespace accountservice {

namespace {

// The same for SQLite and PostgreSQL but for the type of texts (PostgreSQL keeps them as bytes,
// as the accounts are kept).
const char* const schema = R"(
CREATE TABLE IF NOT EXISTS matches (
  code @T PRIMARY KEY,
  host_device @T NOT NULL,
  host_account @T NOT NULL,
  guest_device @T NOT NULL DEFAULT '',
  guest_account @T NOT NULL DEFAULT '',
  host_setup @T NOT NULL,
  guest_setup @T NOT NULL DEFAULT '',
  seed BIGINT NOT NULL,
  created BIGINT NOT NULL,
  host_known BIGINT NOT NULL DEFAULT 0,
  guest_known BIGINT NOT NULL DEFAULT 0,
  left_side INTEGER NOT NULL DEFAULT -1,
  host_finished INTEGER NOT NULL DEFAULT 0,
  guest_finished INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS match_frames (
  code @T NOT NULL,
  side INTEGER NOT NULL,
  frame BIGINT NOT NULL,
  events @T NOT NULL,
  PRIMARY KEY (code, side, frame)
);
CREATE TABLE IF NOT EXISTS match_hashes (
  code @T NOT NULL,
  side INTEGER NOT NULL,
  frame BIGINT NOT NULL,
  hash @T NOT NULL,
  PRIMARY KEY (code, side, frame)
);
)";

constexpr std::size_t kMostConnections = 8;
// The hashes one receive hands over at most.
constexpr int kMostHashes = 64;

Seconds number(const std::string& text) { return std::stoll(text); }

// A frame that holds no input is not stored.
bool isEmptyFrame(const std::string& events) { return events == "[]"; }

const char* knownOf(int side) { return side == 0 ? "host_known" : "guest_known"; }

template <class Body>
auto inTransaction(SqlConnection& c, Body body) {
    c.beginWrite();
    try {
        auto result = body();
        c.script("COMMIT");
        return result;
    } catch (...) {
        try {
            c.script("ROLLBACK");
        } catch (const std::exception&) {
            // the connection is lost; the pool replaces it
        }
        throw;
    }
}

void removeInputs(SqlConnection& c, const std::string& code) {
    c.run("DELETE FROM match_frames WHERE code = $1", {code});
    c.run("DELETE FROM match_hashes WHERE code = $1", {code});
}

}  // namespace

SqlMatchStorage::SqlMatchStorage(ConnectionPool::Make connect, bool postgres)
    : pool_(std::move(connect), kMostConnections) {
    std::string tables = schema;
    for (std::size_t at; (at = tables.find("@T")) != std::string::npos;) tables.replace(at, 2, postgres ? "BYTEA" : "TEXT");
    auto c = pool_.take();
    inTransaction(*c, [&] {
        // copies starting at once make the tables one after the other
        if (postgres) c->run("SELECT pg_advisory_xact_lock(7301147)");
        c->script(tables);
        return 0;
    });
}

bool SqlMatchStorage::addMatch(const StoredMatch& m) {
    return !pool_.take()
                ->run("INSERT INTO matches (code, host_device, host_account, host_setup, seed, created) "
                      "VALUES ($1, $2, $3, $4, $5, $6) ON CONFLICT (code) DO NOTHING RETURNING code",
                      {m.code, m.device[0], m.account[0], m.setup[0], Seconds{m.seed}, m.created})
                .empty();
}

std::optional<StoredMatch> SqlMatchStorage::match(const std::string& code) {
    auto rows = pool_.take()->run(
        "SELECT host_device, host_account, guest_device, guest_account, host_setup, guest_setup, seed, created, "
        "host_known, guest_known, left_side, host_finished, guest_finished FROM matches WHERE code = $1",
        {code});
    if (rows.empty()) return std::nullopt;
    const SqlRow& r = rows[0];
    StoredMatch m;
    m.code = code;
    m.device = {r[0], r[2]};
    m.account = {r[1], r[3]};
    m.setup = {r[4], r[5]};
    m.seed = static_cast<std::uint32_t>(number(r[6]));
    m.created = number(r[7]);
    m.known = {static_cast<std::uint32_t>(number(r[8])), static_cast<std::uint32_t>(number(r[9]))};
    m.leftSide = static_cast<int>(number(r[10]));
    m.finished = {number(r[11]) != 0, number(r[12]) != 0};
    return m;
}

bool SqlMatchStorage::joinMatch(const std::string& code, const std::string& device, const std::string& account,
                                const std::string& setup) {
    return !pool_.take()
                ->run("UPDATE matches SET guest_device = $1, guest_account = $2, guest_setup = $3 "
                      "WHERE code = $4 AND guest_device = '' RETURNING code",
                      {device, account, setup, code})
                .empty();
}

namespace {

// Keeps a side's frames that follow what is kept; its new count, or nullopt for a gap or no
// such match. Runs inside the caller's transaction.
std::optional<std::uint32_t> keepFrames(SqlConnection& c, const std::string& code, int side, const MatchFrames& r) {
    // the update holds the match's row until the end, so two sends of a side go one by one
    const std::string known = knownOf(side);
    auto rows = c.run("UPDATE matches SET " + known + " = " + known + " WHERE code = $1 RETURNING " + known, {code});
    if (rows.empty()) return std::nullopt;
    const auto kept = static_cast<std::uint32_t>(number(rows[0][0]));
    if (r.from > kept) return std::nullopt;
    for (std::size_t i = kept - r.from; i < r.frames.size(); ++i)
        if (!isEmptyFrame(r.frames[i]))
            c.run("INSERT INTO match_frames (code, side, frame, events) VALUES ($1, $2, $3, $4) "
                  "ON CONFLICT (code, side, frame) DO NOTHING",
                  {code, Seconds{side}, static_cast<Seconds>(r.from + i), r.frames[i]});
    const std::uint32_t now = std::max<std::uint32_t>(kept, r.from + static_cast<std::uint32_t>(r.frames.size()));
    if (now != kept) c.run("UPDATE matches SET " + known + " = $1 WHERE code = $2", {Seconds{now}, code});
    for (const auto& [frame, hash] : r.hashes)
        c.run("INSERT INTO match_hashes (code, side, frame, hash) VALUES ($1, $2, $3, $4) "
              "ON CONFLICT (code, side, frame) DO NOTHING",
              {code, Seconds{side}, Seconds{frame}, hash});
    return now;
}

}  // namespace

struct SqlMatchStorage::Send {
    const std::string& code;
    int side;
    const MatchFrames& run;
    std::optional<std::uint32_t> known;
    std::exception_ptr failed;
    bool done = false;
};

std::optional<std::uint32_t> SqlMatchStorage::addFrames(const std::string& code, int side, const MatchFrames& r) {
    Send mine{code, side, r, std::nullopt, nullptr};
    std::unique_lock lock(sendsMutex_);
    waiting_.push_back(&mine);
    while (!mine.done) {
        if (writing_) {
            written_.wait(lock);
            continue;
        }
        // no transaction is being written: this handler writes every send waiting, its own among them
        writing_ = true;
        std::vector<Send*> sends = std::move(waiting_);
        waiting_.clear();
        lock.unlock();
        write(sends);
        lock.lock();
        for (Send* s : sends) s->done = true;
        writing_ = false;
        written_.notify_all();
    }
    if (mine.failed) std::rethrow_exception(mine.failed);
    return mine.known;
}

void SqlMatchStorage::write(std::vector<Send*>& sends) {
    std::stable_sort(sends.begin(), sends.end(),
                     [](const Send* a, const Send* b) { return std::tie(a->code, a->side) < std::tie(b->code, b->side); });
    try {
        auto c = pool_.take();
        inTransaction(*c, [&] {
            for (Send* s : sends) s->known = keepFrames(*c, s->code, s->side, s->run);
            return 0;
        });
    } catch (...) {
        // nothing of the transaction was kept: each of its sends fails as one alone would
        for (Send* s : sends) {
            s->known.reset();
            s->failed = std::current_exception();
        }
    }
}

MatchFrames SqlMatchStorage::frames(const std::string& code, int side, std::uint32_t from, std::uint32_t known,
                                    std::uint32_t most, std::uint32_t hashFrom) {
    MatchFrames out;
    out.from = from;
    // frames below a count once read are all kept: a side's frames and its count change together
    const auto end = static_cast<std::uint32_t>(std::min<std::uint64_t>(known, std::uint64_t{from} + most));
    if (end <= from) return out;
    out.frames.assign(end - from, "[]");
    // the frames and the hashes in one statement: 0 marks a frame, 1 a hash
    for (const SqlRow& r : pool_.take()->run(
             "SELECT 0, frame, events FROM match_frames WHERE code = $1 AND side = $2 AND frame >= $3 AND frame < $4 "
             "UNION ALL SELECT 1, frame, hash FROM (SELECT frame, hash FROM match_hashes WHERE code = $1 AND side = $2 "
             "AND frame >= $5 ORDER BY frame LIMIT $6) AS h",
             {code, Seconds{side}, Seconds{from}, Seconds{end}, Seconds{hashFrom}, Seconds{kMostHashes}})) {
        if (r[0] == "0") out.frames[static_cast<std::size_t>(number(r[1]) - from)] = r[2];
        else out.hashes.emplace_back(static_cast<std::uint32_t>(number(r[1])), r[2]);
    }
    std::sort(out.hashes.begin(), out.hashes.end());
    return out;
}

void SqlMatchStorage::setLeft(const std::string& code, int side) {
    auto c = pool_.take();
    inTransaction(*c, [&] {
        c->run("UPDATE matches SET left_side = $1 WHERE code = $2 AND left_side = -1", {Seconds{side}, code});
        removeInputs(*c, code);
        return 0;
    });
}

void SqlMatchStorage::setFinished(const std::string& code, int side) {
    auto c = pool_.take();
    inTransaction(*c, [&] {
        auto rows = c->run(std::string("UPDATE matches SET ") + (side == 0 ? "host_finished" : "guest_finished") +
                               " = 1 WHERE code = $1 RETURNING host_finished, guest_finished",
                           {code});
        if (!rows.empty() && number(rows[0][0]) != 0 && number(rows[0][1]) != 0) removeInputs(*c, code);
        return 0;
    });
}

int SqlMatchStorage::removeOldMatches(Seconds unjoinedBefore, Seconds anyBefore) {
    auto c = pool_.take();
    return inTransaction(*c, [&] {
        auto gone = c->run("DELETE FROM matches WHERE (guest_device = '' AND created < $1) OR created < $2 RETURNING code",
                           {unjoinedBefore, anyBefore});
        for (const SqlRow& r : gone) removeInputs(*c, r[0]);
        return static_cast<int>(gone.size());
    });
}

std::unique_ptr<MatchStorage> openMatchStorage(const std::string& database, const std::filesystem::path& sqliteFile) {
    if (database.empty())
        return std::make_unique<SqlMatchStorage>([sqliteFile] {
            auto c = std::make_unique<SqliteConnection>(sqliteFile);
            // inputs come at play rate: commits are not synced one by one (the WAL keeps the
            // file whole; a power cut may lose a match's last moments, and that match ends)
            c->script("PRAGMA synchronous=NORMAL");
            return c;
        }, false);
    if (!isPostgresAddress(database))
        throw std::runtime_error("--database takes a postgresql://USER@HOST:PORT/DATABASE address");
    return std::make_unique<SqlMatchStorage>([database] {
        auto c = std::make_unique<PostgresConnection>(database);
        // as with SQLite: a commit of inputs does not wait for the disk (the server's log keeps
        // the database whole; a crash may lose a match's last moments, and that match ends)
        c->script("SET synchronous_commit = off");
        return c;
    }, true);
}

}  // namespace accountservice
