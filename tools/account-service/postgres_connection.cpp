/*
 * Runs SQL over one libpq connection, behind the SqlConnection interface. run() binds its values
 * as parameters, prepares each distinct statement on first use and turns the result into rows of
 * strings; script() sends plain SQL text with no parameters. Failed statements throw
 * std::runtime_error with the server's message put on one line. The connection and its table of
 * prepared names belong together, since the server forgets the names when the connection ends.
 */
#include "postgres_connection.h"

#include <libpq-fe.h>

#include <memory>
#include <stdexcept>

namespace accountservice {

namespace {

// PostgreSQL's fixed numbers for these built-in types, the same in every database; libpq-fe.h does
// not declare them.
constexpr Oid byteaType = 17;
constexpr Oid int8Type = 20;

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

// The server's message on one line.
std::string trimmed(std::string text) {
    // Newlines become spaces, tabs go, and trailing spaces are cut: "a\n\tb\n" gives "a b".
    std::string out;
    for (char c : text)
        if (c != '\t') out += c == '\n' ? ' ' : c;
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// BYTEA comes back as text in hex: \x followed by two digits a byte.
std::string fromHexBytea(const char* text, std::size_t size) {
    // Setting bit 0x20 turns A-F into a-f, so both cases work. The text "\x4a" gives 4 << 4 | 10 =
    // 74, the letter J; the loop starts at 2 to pass over the \x.
    auto digit = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
    std::string out;
    out.reserve(size / 2);
    for (std::size_t i = 2; i + 1 < size; i += 2) out += static_cast<char>(digit(text[i]) << 4 | digit(text[i + 1]));
    return out;
}

}  // namespace

bool isPostgresAddress(const std::string& address) {
    return address.starts_with("postgresql://") || address.starts_with("postgres://");
}

std::string describePostgres(const std::string& address) {
    // Only splits the address, without connecting; settings it does not mention have a null value.
    // The password is never copied out, and the message for an unreadable address does not quote
    // it.
    PQconninfoOption* options = PQconninfoParse(address.c_str(), nullptr);
    if (!options) return "the database (its address cannot be read)";
    std::string user, host, port, db;
    for (PQconninfoOption* o = options; o->keyword; ++o) {
        if (!o->val) continue;
        std::string k = o->keyword;
        if (k == "user") user = o->val;
        else if (k == "host") host = o->val;
        else if (k == "port") port = o->val;
        else if (k == "dbname") db = o->val;
    }
    PQconninfoFree(options);
    // User svc, host db1, port 5432 and database game give "svc@db1:5432/game"; with no user or
    // port, "db1/game".
    return (user.empty() ? "" : user + "@") + (host.empty() ? "localhost" : host) + (port.empty() ? "" : ":" + port) +
           "/" + db;
}

PostgresConnection::PostgresConnection(const std::string& address) {
    conn_ = PQconnectdb(address.c_str());
    // A failed attempt still returns an object, which holds the reason and must be freed, so the
    // message is copied before PQfinish. Null means memory ran out, and PQfinish accepts it.
    if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
        std::string why = conn_ ? trimmed(PQerrorMessage(conn_)) : "out of memory";
        PQfinish(conn_);
        throw std::runtime_error("cannot connect: " + why);
    }
    // The schema's "already exists, skipping" notices are no news.
    PQsetNoticeProcessor(conn_, [](void*, const char*) {}, nullptr);
    // Bytes come back in hex whatever the database's own setting.
    try {
        script("SET bytea_output = hex");
    } catch (...) {
        // A constructor that throws never reaches its destructor, so the connection is closed
        // here.
        PQfinish(conn_);
        throw;
    }
}

PostgresConnection::~PostgresConnection() { PQfinish(conn_); }

// Reports the state libpq last saw, without asking the server; a link that broke while idle shows
// only after a command fails.
bool PostgresConnection::usable() const { return PQstatus(conn_) == CONNECTION_OK; }

std::vector<SqlRow> PostgresConnection::run(const std::string& sql, std::span<const SqlValue> values) {
    std::vector<std::string> numbers;
    // data keeps pointers into these strings. Without the reserve, growth would move them and
    // leave earlier pointers dangling.
    numbers.reserve(values.size());
    std::vector<const char*> data;
    std::vector<int> lengths, formats;
    std::vector<Oid> types;
    for (const SqlValue& v : values) {
        if (const auto* text = std::get_if<std::string>(&v)) {
            data.push_back(text->data());
            lengths.push_back(static_cast<int>(text->size()));
            formats.push_back(1);  // the bytes themselves
            types.push_back(byteaType);
        } else {
            numbers.push_back(std::to_string(std::get<Seconds>(v)));
            data.push_back(numbers.back().c_str());
            lengths.push_back(0);
            formats.push_back(0);
            types.push_back(int8Type);
        }
    }
    // The SQL text alone is the key, and the parameter types are fixed at the first call, so a
    // statement must get the same kinds of values in the same order each time.
    auto found = prepared_.find(sql);
    if (found == prepared_.end()) {
        std::string name = "s" + std::to_string(prepared_.size());
        Result prepared(PQprepare(conn_, name.c_str(), sql.c_str(), static_cast<int>(types.size()), types.data()),
                        PQclear);
        if (PQresultStatus(prepared.get()) != PGRES_COMMAND_OK)
            throw std::runtime_error("storage: " + trimmed(PQresultErrorMessage(prepared.get())));
        // Stored only after the server accepted the statement, so a failed one is prepared afresh
        // next time. Entries are never removed, so names from the map's size (s0, s1, ...) do not
        // repeat.
        found = prepared_.emplace(sql, name).first;
    }
    Result result(PQexecPrepared(conn_, found->second.c_str(), static_cast<int>(data.size()), data.data(),
                                 lengths.data(), formats.data(), 0),
                  PQclear);
    ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
        throw std::runtime_error("storage: " + trimmed(PQresultErrorMessage(result.get())));
    std::vector<SqlRow> rows;
    int columns = PQnfields(result.get());
    for (int r = 0, n = PQntuples(result.get()); r < n; ++r) {
        SqlRow row;
        for (int c = 0; c < columns; ++c) {
            // An SQL NULL comes back as an empty string of length 0, so a row cannot tell it from
            // an empty value.
            const char* value = PQgetvalue(result.get(), r, c);
            auto size = static_cast<std::size_t>(PQgetlength(result.get(), r, c));
            row.push_back(PQftype(result.get(), c) == byteaType ? fromHexBytea(value, size) : std::string(value, size));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void PostgresConnection::script(const std::string& sql) {
    // PQexec takes several statements in one text and runs them as one transaction unless the text
    // itself says otherwise.
    Result result(PQexec(conn_, sql.c_str()), PQclear);
    ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw std::runtime_error("storage: " + trimmed(PQresultErrorMessage(result.get())));
}

void PostgresConnection::beginWrite() { script("BEGIN"); }

// The advisory lock lasts until its transaction ends, so the whole schema text has to run in one
// transaction, as a single script() call does; copies wait for each other only while they use the
// same lock number. The IF NOT EXISTS clauses let a later copy run it again without effect. The
// query after it counts 1 when the accounts table exists in the current schema, otherwise 0.
const Dialect& postgresDialect() {
    // Copies starting at once make the schema one after the other.
    static const Dialect dialect{R"(
SELECT pg_advisory_xact_lock(7301146);
CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS accounts (
  name BYTEA PRIMARY KEY,
  password_sealed BYTEA NOT NULL,
  status BYTEA NOT NULL,
  phone BYTEA NOT NULL DEFAULT '',
  wrong_passwords INTEGER NOT NULL DEFAULT 0,
  locked_until BIGINT NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS sessions (
  device_id BYTEA PRIMARY KEY,
  account BYTEA NOT NULL,
  session_id BYTEA NOT NULL,
  issued BIGINT NOT NULL,
  superseded INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS sessions_by_account ON sessions(account);
CREATE TABLE IF NOT EXISTS registrations (
  id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  received BIGINT NOT NULL,
  region BYTEA NOT NULL,
  school BYTEA NOT NULL,
  account BYTEA NOT NULL,
  name BYTEA NOT NULL,
  birth_date BYTEA NOT NULL,
  phone BYTEA NOT NULL,
  signed_in INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS address_counts (
  address BYTEA NOT NULL,
  counter BYTEA NOT NULL,
  window_start BIGINT NOT NULL,
  used INTEGER NOT NULL,
  PRIMARY KEY (address, counter)
);
)",
                                 "SELECT count(*) FROM pg_tables WHERE tablename = 'accounts' AND "
                                 "schemaname = current_schema()",
                                 ""};
    return dialect;
}

}  // namespace accountservice
