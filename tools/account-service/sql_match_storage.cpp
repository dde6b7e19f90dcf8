#include "sql_match_storage.h"

#include "postgres_connection.h"
#include "sql_storage.h"
#include "sqlite_connection.h"

#include <algorithm>
#include <bit>
#include <exception>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <stdexcept>
#include <tuple>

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

// Readers run side by side: on SQLite (WAL) connections are cheap; a PostgreSQL server serves
// 100 by default, shared by every copy and by the accounts' own pool.
constexpr std::size_t kMostSqliteConnections = 32;
constexpr std::size_t kMostPostgresConnections = 24;
// Writer threads: on SQLite one writes while the others answer their committed sends.
constexpr std::size_t kSqliteLanes = 4;
constexpr std::size_t kPostgresLanes = 8;
// Rows (or codes) one statement carries at most.
constexpr std::size_t kMostRows = 256;
// The hashes one receive hands over at most.
constexpr int kMostHashes = 64;

Seconds number(const std::string& text) { return std::stoll(text); }

// A frame that holds no input is not stored.
bool isEmptyFrame(const std::string& events) { return events == "[]"; }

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

// Runs `head ROWS tail` over `values`, `columns` to a row, with as few statements as rows
// allow; answers every statement's rows. A statement's rows are padded to a power of two by
// repeating its last one (each statement here takes a repeated row as it takes it once), so
// that few distinct statements are prepared.
std::vector<SqlRow> runRows(SqlConnection& c, const std::string& head, std::size_t columns, const std::string& tail,
                            const std::vector<SqlValue>& values) {
    std::vector<SqlRow> out;
    const std::size_t rows = values.size() / columns;
    std::vector<SqlValue> padded;
    for (std::size_t first = 0; first < rows; first += kMostRows) {
        const std::size_t count = std::min(kMostRows, rows - first);
        const std::size_t statementRows = std::bit_ceil(count);
        std::string sql = head;
        for (std::size_t r = 0, n = 1; r < statementRows; ++r) {
            sql += r ? ", " : "";
            if (columns > 1) sql += '(';
            for (std::size_t k = 0; k < columns; ++k, ++n) sql += (k ? ", $" : "$") + std::to_string(n);
            if (columns > 1) sql += ')';
        }
        sql += tail;
        const auto from = values.begin() + static_cast<std::ptrdiff_t>(first * columns);
        padded.assign(from, from + static_cast<std::ptrdiff_t>(count * columns));
        for (std::size_t r = count; r < statementRows; ++r)
            padded.insert(padded.end(), from + static_cast<std::ptrdiff_t>((count - 1) * columns),
                          from + static_cast<std::ptrdiff_t>(count * columns));
        for (SqlRow& row : c.run(sql, padded)) out.push_back(std::move(row));
    }
    return out;
}

const char* const matchColumns =
    "m.code, m.host_device, m.host_account, m.guest_device, m.guest_account, m.host_setup, m.guest_setup, m.seed, "
    "m.created, m.host_known, m.guest_known, m.left_side, m.host_finished, m.guest_finished";
const std::string selectMatches = std::string("SELECT ") + matchColumns + " FROM matches m WHERE m.code ";

// A match as matchColumns read it, from the row's column `first` on.
StoredMatch readMatch(const SqlRow& row, std::size_t first = 0) {
    auto r = [&](std::size_t i) -> const std::string& { return row[first + i]; };
    StoredMatch m;
    m.code = r(0);
    m.device = {r(1), r(3)};
    m.account = {r(2), r(4)};
    m.setup = {r(5), r(6)};
    m.seed = static_cast<std::uint32_t>(number(r(7)));
    m.created = number(r(8));
    m.known = {static_cast<std::uint32_t>(number(r(9))), static_cast<std::uint32_t>(number(r(10)))};
    m.leftSide = static_cast<int>(number(r(11)));
    m.finished = {number(r(12)) != 0, number(r(13)) != 0};
    return m;
}

}  // namespace

SqlMatchStorage::SqlMatchStorage(ConnectionPool::Make connect, bool postgres)
    : postgres_(postgres), pool_(std::move(connect), postgres ? kMostPostgresConnections : kMostSqliteConnections) {
    std::string tables = schema;
    for (std::size_t at; (at = tables.find("@T")) != std::string::npos;) tables.replace(at, 2, postgres ? "BYTEA" : "TEXT");
    auto c = pool_.take();
    inTransaction(*c, [&] {
        // copies starting at once make the tables one after the other
        if (postgres) c->run("SELECT pg_advisory_xact_lock(7301147)");
        c->script(tables);
        return 0;
    });
    for (std::size_t i = 0, n = postgres ? kPostgresLanes : kSqliteLanes; i < n; ++i) {
        lanes_.push_back(std::make_unique<Lane>());
        Lane& lane = *lanes_.back();
        lane.writer = std::thread([this, &lane] { writeEvery(lane); });
    }
}

SqlMatchStorage::~SqlMatchStorage() {
    for (auto& lane : lanes_) {
        {
            std::lock_guard lock(lane->mutex);
            lane->stopping = true;
        }
        lane->arrived.notify_one();
    }
    for (auto& lane : lanes_) lane->writer.join();
}

bool SqlMatchStorage::addMatch(const StoredMatch& m) {
    return !pool_.take()
                ->run("INSERT INTO matches (code, host_device, host_account, host_setup, seed, created) "
                      "VALUES ($1, $2, $3, $4, $5, $6) ON CONFLICT (code) DO NOTHING RETURNING code",
                      {m.code, m.device[0], m.account[0], m.setup[0], Seconds{m.seed}, m.created})
                .empty();
}

std::optional<StoredMatch> SqlMatchStorage::match(const std::string& code) {
    auto rows = pool_.take()->run(selectMatches + "= $1", {code});
    if (rows.empty()) return std::nullopt;
    return readMatch(rows[0]);
}

bool SqlMatchStorage::joinMatch(const std::string& code, const std::string& device, const std::string& account,
                                const std::string& setup) {
    return !pool_.take()
                ->run("UPDATE matches SET guest_device = $1, guest_account = $2, guest_setup = $3 "
                      "WHERE code = $4 AND guest_device = '' RETURNING code",
                      {device, account, setup, code})
                .empty();
}

std::optional<std::pair<SessionAndStatus, std::optional<StoredMatch>>> SqlMatchStorage::sessionAndMatch(
    const std::string& deviceId, const std::string& code) {
    static const std::string sql = std::string("SELECT ") + sessionAndStatusColumns + ", " + matchColumns + " FROM " +
                                   sessionAndStatusTables + " LEFT JOIN matches m ON m.code = $2 WHERE s.device_id = $1";
    auto rows = pool_.take()->run(sql, {deviceId, code});
    if (rows.empty()) return std::nullopt;
    const SqlRow& r = rows[0];
    std::optional<StoredMatch> match;
    // no match of that code leaves its columns empty: a code never is
    if (!r[sessionAndStatusColumnCount].empty()) match = readMatch(r, sessionAndStatusColumnCount);
    return std::pair{readSessionAndStatus(r), std::move(match)};
}

std::vector<StoredMatch> SqlMatchStorage::matches(const std::vector<std::string>& codes) {
    std::vector<SqlValue> values(codes.begin(), codes.end());
    std::vector<StoredMatch> out;
    if (values.empty()) return out;
    for (const SqlRow& r :
         runRows(*pool_.take(), selectMatches + "IN (", 1, ")", values))
        out.push_back(readMatch(r));
    return out;
}

void SqlMatchStorage::addFrames(std::string code, int side, MatchFrames run, std::function<void(KeptFrames)> kept) {
    Lane& lane = *lanes_[std::hash<std::string>{}(code) % lanes_.size()];
    {
        std::lock_guard lock(lane.mutex);
        lane.waiting.push_back(Send{std::move(code), side, std::move(run), std::move(kept)});
    }
    lane.arrived.notify_one();
}

void SqlMatchStorage::writeEvery(Lane& lane) {
    std::unique_lock lock(lane.mutex);
    for (;;) {
        lane.arrived.wait(lock, [&] { return !lane.waiting.empty() || lane.stopping; });
        if (lane.waiting.empty()) return;
        std::vector<Send> sends = std::move(lane.waiting);
        lane.waiting.clear();
        lock.unlock();
        std::vector<KeptFrames> outcomes = write(sends);
        for (std::size_t i = 0; i < sends.size(); ++i) {
            try {
                sends[i].kept(std::move(outcomes[i]));
            } catch (const std::exception&) {
                // what the caller does with the outcome fails on its own; the other sends still hear
            }
        }
        lock.lock();
    }
}

std::vector<KeptFrames> SqlMatchStorage::write(std::vector<Send>& sends) {
    std::stable_sort(sends.begin(), sends.end(),
                     [](const Send& a, const Send& b) { return std::tie(a.code, a.side) < std::tie(b.code, b.side); });
    std::vector<KeptFrames> out(sends.size());
    try {
        std::unique_lock turn(turn_, std::defer_lock);
        if (!postgres_) turn.lock();
        auto c = pool_.take();
        inTransaction(*c, [&] {
            // the matches' counts, their rows held until the end (taken in the order of their codes)
            std::vector<SqlValue> codes;
            for (const Send& s : sends)
                if (codes.empty() || std::get<std::string>(codes.back()) != s.code) codes.emplace_back(s.code);
            std::map<std::string, std::array<std::uint32_t, 2>> known;
            for (const SqlRow& r : runRows(*c, "SELECT code, host_known, guest_known FROM matches WHERE code IN (", 1,
                                           postgres_ ? ") ORDER BY code FOR UPDATE" : ")", codes))
                known[r[0]] = {static_cast<std::uint32_t>(number(r[1])), static_cast<std::uint32_t>(number(r[2]))};
            // each send follows the ones before it, as if they were kept one by one
            std::vector<SqlValue> frames, hashes;
            std::set<std::string> moved;
            for (std::size_t i = 0; i < sends.size(); ++i) {
                const Send& s = sends[i];
                auto at = known.find(s.code);
                if (at == known.end() || s.run.from > at->second[s.side]) continue;
                const std::uint32_t kept = at->second[s.side];
                for (std::size_t f = kept - s.run.from; f < s.run.frames.size(); ++f)
                    if (!isEmptyFrame(s.run.frames[f]))
                        frames.insert(frames.end(), {s.code, Seconds{s.side}, static_cast<Seconds>(s.run.from + f), s.run.frames[f]});
                const std::uint32_t now =
                    std::max<std::uint32_t>(kept, s.run.from + static_cast<std::uint32_t>(s.run.frames.size()));
                if (now != kept) moved.insert(s.code);
                at->second[s.side] = now;
                for (const auto& [frame, hash] : s.run.hashes)
                    hashes.insert(hashes.end(), {s.code, Seconds{s.side}, Seconds{frame}, hash});
                out[i].known = now;
            }
            runRows(*c, "INSERT INTO match_frames (code, side, frame, events) VALUES ", 4,
                    " ON CONFLICT (code, side, frame) DO NOTHING", frames);
            runRows(*c, "INSERT INTO match_hashes (code, side, frame, hash) VALUES ", 4,
                    " ON CONFLICT (code, side, frame) DO NOTHING", hashes);
            std::vector<SqlValue> counts;
            for (const std::string& code : moved)
                counts.insert(counts.end(), {code, Seconds{known[code][0]}, Seconds{known[code][1]}});
            runRows(*c, "UPDATE matches SET host_known = v.column2, guest_known = v.column3 FROM (VALUES ", 3,
                    ") AS v WHERE matches.code = v.column1", counts);
            return 0;
        });
    } catch (const std::exception& e) {
        // nothing of the transaction was kept: each of its sends fails as one alone would
        for (KeptFrames& k : out) k = {std::nullopt, e.what()};
    }
    return out;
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
        // the inputs stay: the other side still reads what this one sent up to its leaving
        c->run("UPDATE matches SET left_side = $1 WHERE code = $2 AND left_side = -1", {Seconds{side}, code});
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
