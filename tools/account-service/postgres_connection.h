#pragma once
// A connection to a PostgreSQL database that several copies of the service share. Texts are
// stored as bytes (BYTEA), so whatever a client sends is kept exactly as sent.
#include "sql_connection.h"

#include <unordered_map>

struct pg_conn;

namespace accountservice {

class PostgresConnection final : public SqlConnection {
public:
    // `address`: a postgresql:// URI or key=value connection string. Throws
    // std::runtime_error with the reason when no connection can be made.
    explicit PostgresConnection(const std::string& address);
    ~PostgresConnection() override;
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    using SqlConnection::run;
    std::vector<SqlRow> run(const std::string& sql, std::span<const SqlValue> values) override;
    void script(const std::string& sql) override;
    void beginWrite() override;
    bool usable() const override;

private:
    pg_conn* conn_ = nullptr;
    std::unordered_map<std::string, std::string> prepared_;  // statement -> its name here
};

const Dialect& postgresDialect();

// True for an address that names a PostgreSQL database (postgresql:// or postgres://).
bool isPostgresAddress(const std::string& address);

// The address without its password, fit for a message: user@host:port/database.
std::string describePostgres(const std::string& address);

}  // namespace accountservice
