#pragma once
// A fresh database for one test on the tests' PostgreSQL server, dropped afterwards. The
// server is the "postgres" CTest fixture (tests/CMakeLists.txt); TABLEFOOTBALL_TEST_POSTGRES
// holds its address without a database.
#include <libpq-fe.h>

#include <cstdlib>
#include <random>
#include <stdexcept>
#include <string>

namespace testsupport {

class PostgresDatabase {
public:
    PostgresDatabase() {
        const char* server = std::getenv("TABLEFOOTBALL_TEST_POSTGRES");
        if (!server || !*server)
            throw std::runtime_error("TABLEFOOTBALL_TEST_POSTGRES is not set: run the test through ctest, "
                                     "which starts the tests' PostgreSQL server");
        server_ = server;
        std::random_device rd;
        name_ = "test_" + std::to_string(rd()) + "_" + std::to_string(rd());
        admin("CREATE DATABASE " + name_);
    }
    ~PostgresDatabase() {
        try {
            admin("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
        } catch (const std::exception&) {
            // the server goes with the fixture anyway
        }
    }
    PostgresDatabase(const PostgresDatabase&) = delete;
    PostgresDatabase& operator=(const PostgresDatabase&) = delete;

    // The database's postgresql:// address, and its name.
    std::string address() const { return server_ + "/" + name_; }
    const std::string& name() const { return name_; }
    // Runs `sql` on the database as its superuser; throws with the server's reason.
    void run(const std::string& sql) const { exec(address(), sql); }

private:
    void admin(const std::string& sql) const { exec(server_ + "/postgres", sql); }

    static void exec(const std::string& address, const std::string& sql) {
        PGconn* c = PQconnectdb(address.c_str());
        std::string why;
        if (PQstatus(c) != CONNECTION_OK) {
            why = PQerrorMessage(c);
        } else {
            PGresult* r = PQexec(c, sql.c_str());
            if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK) why = PQresultErrorMessage(r);
            PQclear(r);
        }
        PQfinish(c);
        if (!why.empty()) throw std::runtime_error("test database: " + why);
    }

    std::string server_, name_;
};

}  // namespace testsupport
