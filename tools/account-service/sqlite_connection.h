#pragma once
// A connection to the service's SQLite file. Several connections share the file in WAL mode:
// readers run side by side, a writer waits up to a few seconds for another.
#include "sql_connection.h"

#include <filesystem>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace accountservice {

class SqliteConnection final : public SqlConnection {
public:
    // Opens (and on first use creates) the file; throws std::runtime_error saying why not, also
    // when it can only be read.
    explicit SqliteConnection(const std::filesystem::path& file);
    ~SqliteConnection() override;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    using SqlConnection::run;
    std::vector<SqlRow> run(const std::string& sql, std::span<const SqlValue> values) override;
    void script(const std::string& sql) override;
    void beginWrite() override;
    bool usable() const override { return true; }

private:
    [[noreturn]] void fail() const;
    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> prepared_;
};

const Dialect& sqliteDialect();

}  // namespace accountservice
