#pragma once
// The online matches in the service's database (the SQLite file, or PostgreSQL shared by
// several copies), beside the accounts, through a pool of its own connections. Only frames
// that hold input are stored; the rest are known to be empty by the side's count.
//
// The sends of every match arrive many a second and each must be kept before it is answered:
// they are written together, the sends that came while one transaction was being written
// going into the next, so the database sees one writer and one commit for many sends rather
// than every handler queueing on its write lock.
#include "connection_pool.h"
#include "match_storage.h"

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

namespace accountservice {

class SqlMatchStorage final : public MatchStorage {
public:
    // Makes the match tables where missing; throws std::runtime_error saying why not.
    SqlMatchStorage(ConnectionPool::Make connect, bool postgres);

    bool addMatch(const StoredMatch& match) override;
    std::optional<StoredMatch> match(const std::string& code) override;
    bool joinMatch(const std::string& code, const std::string& device, const std::string& account,
                   const std::string& setup) override;
    std::optional<std::uint32_t> addFrames(const std::string& code, int side, const MatchFrames& run) override;
    MatchFrames frames(const std::string& code, int side, std::uint32_t from, std::uint32_t known, std::uint32_t most,
                       std::uint32_t hashFrom) override;
    void setLeft(const std::string& code, int side) override;
    void setFinished(const std::string& code, int side) override;
    int removeOldMatches(Seconds unjoinedBefore, Seconds anyBefore) override;

private:
    struct Send;
    // Writes the sends in one transaction, in the order of their match and side, so that two
    // copies writing together take the matches' rows in the same order.
    void write(std::vector<Send*>& sends);

    ConnectionPool pool_;
    std::mutex sendsMutex_;
    std::condition_variable written_;
    std::vector<Send*> waiting_;  // sends for the next transaction
    bool writing_ = false;        // a handler is writing a transaction
};

// The match storage on the database `database` names (a postgresql:// address), or on the
// SQLite file `sqliteFile` when it is empty, as openStorage() opens the accounts.
std::unique_ptr<MatchStorage> openMatchStorage(const std::string& database, const std::filesystem::path& sqliteFile);

}  // namespace accountservice
