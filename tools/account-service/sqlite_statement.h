/*
 * Wraps SQLite's prepare, bind, step and finalise calls so that errors come out as
 * std::runtime_error. A caller constructs a Statement, steps it, and reads columns while step()
 * returns true; run() does it all for SQL whose rows don't matter.
 */
#pragma once
// One prepared SQLite statement with its values bound in order, for the service's stores.
#include "storage.h"

#include <sqlite3.h>

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <variant>

namespace accountservice {

using Value = std::variant<std::string, Seconds>;

// One prepared statement with its values bound in order; finalised when it goes.
class Statement {
public:
    // Values go to the placeholders in list order, counted from 1. SQLITE_TRANSIENT makes SQLite
    // copy the text, as the strings may be gone before the first step.
    Statement(sqlite3* db, const char* sql, std::initializer_list<Value> values) : db_(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) fail();
        int index = 1;
        for (const Value& v : values) {
            int rc = std::holds_alternative<std::string>(v)
                         ? sqlite3_bind_text(stmt_, index, std::get<std::string>(v).data(),
                                             static_cast<int>(std::get<std::string>(v).size()), SQLITE_TRANSIENT)
                         : sqlite3_bind_int64(stmt_, index, std::get<Seconds>(v));
            if (rc != SQLITE_OK) fail();
            ++index;
        }
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // True while there is a row to read.
    bool step() {
        int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) fail();
        return false;
    }
    // NULL reads as an empty string. The length is asked for after the text, so it fits the
    // converted form.
    std::string text(int column) const {
        auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
    }
    Seconds integer(int column) const { return sqlite3_column_int64(stmt_, column); }
    // Counts for the whole connection's latest write, so read it before another statement writes.
    int changes() const { return sqlite3_changes(db_); }

private:
    [[noreturn]] void fail() const { throw std::runtime_error(std::string("storage: ") + sqlite3_errmsg(db_)); }
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

inline void run(sqlite3* db, const char* sql, std::initializer_list<Value> values = {}) {
    Statement s(db, sql, values);
    while (s.step()) {
    }
}

}  // namespace accountservice
