#pragma once
// The online matches in the service's database (the SQLite file, or PostgreSQL shared by
// several copies), beside the accounts, through a pool of its own connections. Only frames
// that hold input are stored; the rest are known to be empty by the side's count.
//
// The sends of every match arrive many a second and each must be kept before it is answered:
// writer threads of the storage's own write them together, the sends that came while one
// transaction was being written going into the next, so the database sees few writers and one
// commit for many sends, and no handler waits for a commit. A match's sends always go to the
// same writer, so they are kept in the order they came. On PostgreSQL several writers commit
// at once (each holds the rows of its own matches); SQLite has one writer at a time.
#include "connection_pool.h"
#include "match_storage.h"

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace accountservice {

class SqlMatchStorage final : public MatchStorage {
public:
    // Makes the match tables where missing; throws std::runtime_error saying why not.
    SqlMatchStorage(ConnectionPool::Make connect, bool postgres);
    // Keeps what was handed in, then stops the writers.
    ~SqlMatchStorage() override;
    SqlMatchStorage(const SqlMatchStorage&) = delete;
    SqlMatchStorage& operator=(const SqlMatchStorage&) = delete;

    bool addMatch(const StoredMatch& match) override;
    std::optional<StoredMatch> match(const std::string& code) override;
    std::vector<StoredMatch> matches(const std::vector<std::string>& codes) override;
    std::optional<std::pair<SessionAndStatus, std::optional<StoredMatch>>> sessionAndMatch(const std::string& deviceId,
                                                                                           const std::string& code) override;
    bool joinMatch(const std::string& code, const std::string& device, const std::string& account,
                   const std::string& setup) override;
    void addFrames(std::string code, int side, MatchFrames run, std::function<void(KeptFrames)> kept) override;
    MatchFrames frames(const std::string& code, int side, std::uint32_t from, std::uint32_t known, std::uint32_t most,
                       std::uint32_t hashFrom) override;
    void setLeft(const std::string& code, int side) override;
    void setFinished(const std::string& code, int side) override;
    int removeOldMatches(Seconds unjoinedBefore, Seconds anyBefore) override;

private:
    struct Send {
        std::string code;
        int side = 0;
        MatchFrames run;
        std::function<void(KeptFrames)> kept;
    };
    // One writer thread and the sends waiting for its next transaction.
    struct Lane {
        std::mutex mutex;
        std::condition_variable arrived;
        std::vector<Send> waiting;
        bool stopping = false;
        std::thread writer;
    };
    void writeEvery(Lane& lane);
    // Writes the sends in one transaction, in the order of their match and side, so that two
    // writers (of this copy or another) take the matches' rows in the same order; answers
    // each send's outcome in that order.
    std::vector<KeptFrames> write(std::vector<Send>& sends);

    bool postgres_;
    ConnectionPool pool_;
    std::mutex turn_;  // SQLite's one writer at a time
    std::vector<std::unique_ptr<Lane>> lanes_;
};

// The match storage on the database `database` names (a postgresql:// address), or on the
// SQLite file `sqliteFile` when it is empty, as openStorage() opens the accounts.
std::unique_ptr<MatchStorage> openMatchStorage(const std::string& database, const std::filesystem::path& sqliteFile);

}  // namespace accountservice
