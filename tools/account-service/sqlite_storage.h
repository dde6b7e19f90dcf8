#pragma once
// The service's data in one SQLite file. Every statement is prepared with bound values; one
// connection, used by one request at a time.
#include "storage.h"

#include <filesystem>
#include <mutex>

struct sqlite3;

namespace accountservice {

class SqliteStorage final : public Storage {
public:
    // Opens (and on first use creates) the file; throws std::runtime_error naming it on failure.
    explicit SqliteStorage(const std::filesystem::path& file);
    ~SqliteStorage() override;
    SqliteStorage(const SqliteStorage&) = delete;
    SqliteStorage& operator=(const SqliteStorage&) = delete;

    std::optional<Account> account(const std::string& name) override;
    bool addAccount(const Account& account) override;
    bool setPassword(const std::string& name, const std::string& passwordMd5) override;
    bool setStatus(const std::string& name, AccountStatus status) override;
    int addWrongPassword(const std::string& name) override;
    void lockUntil(const std::string& name, Seconds until) override;
    void clearWrongPasswords(const std::string& name) override;

    void startSession(const Session& session) override;
    std::optional<Session> session(const std::string& deviceId) override;
    std::vector<Session> sessionsOf(const std::string& account) override;
    void renewSession(const std::string& deviceId, const std::string& sessionId, Seconds issued) override;
    void endSession(const std::string& deviceId) override;

    void addRegistration(const Registration& registration) override;
    std::vector<Registration> registrations() override;

private:
    sqlite3* db_ = nullptr;
    std::mutex mutex_;
};

}  // namespace accountservice
