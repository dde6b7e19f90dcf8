#pragma once
// One connection to the service's database, as the storage uses it: statements written once
// with $1, $2, ... for their values, each prepared on the connection the first time it runs.
// SQLite and PostgreSQL each implement it; what differs between them beyond that is in
// `Dialect`. A connection serves one caller at a time (the pool hands them out).
#include "storage.h"

#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace accountservice {

using SqlValue = std::variant<std::string, Seconds>;
using SqlRow = std::vector<std::string>;  // every column as text: numbers in decimal

class SqlConnection {
public:
    virtual ~SqlConnection() = default;

    // Runs one statement with `values` bound in order and answers its rows. Texts go in and
    // come back byte for byte, NUL bytes and invalid UTF-8 included. Throws
    // std::runtime_error with the database's reason.
    virtual std::vector<SqlRow> run(const std::string& sql, std::span<const SqlValue> values) = 0;
    std::vector<SqlRow> run(const std::string& sql, std::initializer_list<SqlValue> values = {}) {
        return run(sql, std::span<const SqlValue>(values.begin(), values.size()));
    }
    // Runs several statements without values (the schema).
    virtual void script(const std::string& sql) = 0;
    // Starts a transaction that will write, holding what it reads until it ends.
    virtual void beginWrite() = 0;
    // False once the connection is lost; the pool then makes a new one.
    virtual bool usable() const = 0;
};

// What the two databases write differently.
struct Dialect {
    std::string schema;  // every table, made where missing
    std::string countAccountsTables;  // one row, one column: 1 when the accounts table exists
    std::string afterConversion;  // once the first schema's digests are sealed: leave no trace of them
};

}  // namespace accountservice
