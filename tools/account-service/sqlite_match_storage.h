#pragma once
// The online matches in the service's SQLite file, beside the accounts (its own connection).
// Only frames that hold input are stored; the rest are known to be empty by the side's count.
#include "match_storage.h"

#include <filesystem>
#include <mutex>

struct sqlite3;

namespace accountservice {

class SqliteMatchStorage final : public MatchStorage {
public:
    // Opens the file and makes the match tables on first use; throws std::runtime_error.
    explicit SqliteMatchStorage(const std::filesystem::path& file);
    ~SqliteMatchStorage() override;
    SqliteMatchStorage(const SqliteMatchStorage&) = delete;
    SqliteMatchStorage& operator=(const SqliteMatchStorage&) = delete;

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
    void removeInputs(const std::string& code);
    sqlite3* db_ = nullptr;
    std::mutex mutex_;
};

}  // namespace accountservice
