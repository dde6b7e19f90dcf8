#pragma once
// The online matches in the service's database (the SQLite file, or PostgreSQL shared by
// several copies), beside the accounts, through a pool of its own connections. Only frames
// that hold input are stored; the rest are known to be empty by the side's count.
#include "connection_pool.h"
#include "match_storage.h"

#include <filesystem>
#include <memory>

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
    MatchFrames frames(const std::string& code, int side, std::uint32_t from, std::uint32_t most,
                       std::uint32_t hashFrom) override;
    void setLeft(const std::string& code, int side) override;
    void setFinished(const std::string& code, int side) override;
    int removeOldMatches(Seconds unjoinedBefore, Seconds anyBefore) override;

private:
    ConnectionPool pool_;
};

// The match storage on the database `database` names (a postgresql:// address), or on the
// SQLite file `sqliteFile` when it is empty, as openStorage() opens the accounts.
std::unique_ptr<MatchStorage> openMatchStorage(const std::string& database, const std::filesystem::path& sqliteFile);

}  // namespace accountservice
