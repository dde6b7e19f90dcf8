#pragma once
// The storage on an SQL database: SQLite in the data folder, or PostgreSQL shared by several
// copies of the service. The statements are the same for both; a pool of connections lets
// callers on several threads work at once. Password digests are sealed under the password
// key, so the database alone signs nobody in.
#include "connection_pool.h"
#include "storage.h"

#include <filesystem>
#include <memory>

namespace accountservice {

class SqlStorage final : public Storage {
public:
    // Makes or converts the schema on first use and checks that the database can be written
    // and that `passwordKey` opens the passwords stored; throws std::runtime_error saying why not.
    SqlStorage(ConnectionPool::Make connect, const Dialect& dialect, std::string passwordKey);

    std::optional<Account> account(const std::string& name) override;
    bool addAccount(const Account& account) override;
    bool setPassword(const std::string& name, const std::string& passwordMd5) override;
    bool setStatus(const std::string& name, AccountStatus status) override;
    std::optional<int> countPasswordTry(const std::string& name, Seconds now, const WaitRule& rule) override;
    void clearWrongPasswords(const std::string& name) override;
    bool takeAllowance(const std::string& address, AddressCounter counter, const AddressLimit& limit,
                       Seconds now) override;
    void giveBackAllowance(const std::string& address, AddressCounter counter) override;

    void startSession(const Session& session) override;
    std::optional<Session> session(const std::string& deviceId) override;
    std::optional<SessionAndStatus> sessionAndStatus(const std::string& deviceId) override;
    std::vector<Session> sessionsOf(const std::string& account) override;
    void renewSession(const std::string& deviceId, const std::string& sessionId, Seconds issued) override;
    void endSession(const std::string& deviceId) override;

    void addRegistration(const Registration& registration) override;
    std::vector<Registration> registrations() override;

private:
    void setUp(SqlConnection& c, const Dialect& dialect);
    Account readAccount(const SqlRow& row) const;

    ConnectionPool pool_;
    std::string passwordKey_;
};

// The storage `database` names: a postgresql:// address, or empty for the SQLite file
// `sqliteFile`. Throws std::runtime_error saying why it cannot be used.
std::unique_ptr<Storage> openStorage(const std::string& database, const std::filesystem::path& sqliteFile,
                                     const std::string& passwordKey);

// The columns of a device's session with its account's status, as sessionAndStatus() reads
// them: select `sessionAndStatusColumns` from `sessionAndStatusTables` where s.device_id is the
// device (other tables may be joined after), and read the row's first columns with
// readSessionAndStatus().
extern const char* const sessionAndStatusColumns;
extern const char* const sessionAndStatusTables;
inline constexpr std::size_t sessionAndStatusColumnCount = 7;
SessionAndStatus readSessionAndStatus(const SqlRow& row);

// The schema this service makes; older ones are converted on first use.
inline constexpr int schemaVersion = 2;

}  // namespace accountservice
