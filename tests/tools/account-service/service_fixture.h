#pragma once
// The account service as the tests reach it: its real storage in a fresh folder (the SQLite
// file, or a fresh database on the tests' PostgreSQL server), its HTTPS front on free ports, a
// clock the test sets, and a client that trusts only the service's CA. Every test of the
// fixture runs once on each database.
#include "account_service.h"
#include "crypto.h"
#include "data_folder.h"
#include "https_front.h"
#include "service_routes.h"
#include "sql_storage.h"
#include "support/postgres_database.h"
#include "support/temp_dir.h"

#include <httplib.h>
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace servicetest {

using accountservice::Form;
using accountservice::Seconds;

inline constexpr const char* appKey = "0123456789abc";
inline constexpr Seconds startTime = 1'800'000'000;

struct Reply {
    int status = 0;  // HTTP status, 0 when no answer came
    nlohmann::json body;
    int code() const { return body.value("code", -1); }
};

// Per source address and hour, in the tests' services: the tests reach it on purpose only.
inline constexpr int addressLimit = 20;

inline accountservice::ServiceSettings serviceSettings(const std::string& tokenKey) {
    accountservice::ServiceSettings s;
    s.applicationKey = appKey;
    s.tokenKey = tokenKey;
    s.utcOffsetTW = 8 * 3600;  // Taiwan devices at UTC+8: their "time" is the plain Unix time
    s.wrongPasswordsPerAddress.most = addressLimit;
    s.registrationsPerAddress.most = addressLimit;
    return s;
}

enum class Database { Sqlite, Postgres };

inline std::string databaseName(const ::testing::TestParamInfo<Database>& info) {
    return info.param == Database::Sqlite ? "Sqlite" : "Postgres";
}

class ServiceTest : public ::testing::TestWithParam<Database> {
protected:
    ServiceTest()
        : folder{dir.path() / "service"},
          keys(accountservice::prepareDataFolder(folder)),
          tokenKey(keys.token),
          postgres(GetParam() == Database::Postgres ? std::make_unique<testsupport::PostgresDatabase>() : nullptr),
          opened(openStorage()),
          storage(*opened),
          service(storage, serviceSettings(tokenKey), [this] { return now.load(); }),
          front(accountRoutes(), folder.certificates(), logSink()) {
        // The service may close a connection its client is still writing to (a refused body):
        // that write must fail, not end the test process.
        std::signal(SIGPIPE, SIG_IGN);
        front.start("127.0.0.1", 0, 0);
    }

    accountservice::LogSink logSink() {
        return [this](const std::string& line) {
            std::lock_guard lock(logMutex);
            log.push_back(line);
        };
    }
    accountservice::Router accountRoutes() {
        accountservice::Router router;
        accountservice::addAccountRoutes(router, service, logSink());
        return router;
    }

    // Another storage on the same data, as a second copy of the service opens it.
    std::unique_ptr<accountservice::Storage> openStorage() const {
        return accountservice::openStorage(postgres ? postgres->address() : "", folder.database(), keys.password);
    }

    void addAccount(const std::string& name, const std::string& password,
                    accountservice::AccountStatus status = accountservice::AccountStatus::Active,
                    const std::string& phone = "0912345678") {
        ASSERT_TRUE(storage.addAccount({name, accountservice::md5Hex(password), status, phone}));
    }

    Reply postBodyTo(int port, const std::string& path, const std::string& body) {
        httplib::SSLClient client("localhost", port);
        client.set_ca_cert_path((folder.dir / "ca.pem").c_str());
        client.enable_server_certificate_verification(true);
        client.set_connection_timeout(5);
        client.set_read_timeout(5);
        auto res = client.Post(path.c_str(), body, "application/x-www-form-urlencoded");
        if (!res) return {};
        Reply r{res->status, nlohmann::json::parse(res->body, nullptr, false)};
        return r;
    }
    Reply postBody(const std::string& path, const std::string& body, bool tw = true) {
        return postBodyTo(tw ? front.portTW() : front.portOther(), path, body);
    }

    static std::string encoded(const Form& form) {
        std::string body;
        for (const auto& [k, v] : form) {
            if (!body.empty()) body += '&';
            body += httplib::detail::encode_query_param(k) + '=' + httplib::detail::encode_query_param(v);
        }
        return body;
    }
    Reply post(const std::string& path, const Form& form, bool tw = true) { return postBody(path, encoded(form), tw); }
    Reply postTo(int port, const std::string& path, const Form& form) { return postBodyTo(port, path, encoded(form)); }

    // The login form that the game's login page builds for `password` at device time `time`.
    static Form loginForm(const std::string& acc, const std::string& password, const std::string& device,
                          Seconds time = startTime, const std::string& ls = appKey) {
        std::string t = std::to_string(time);
        return {{"acc", acc},
                {"time", t},
                {"secret", accountservice::md5Hex(accountservice::md5Hex(password) + t)},
                {"dudid", device},
                {"ls", ls}};
    }
    Reply login(const std::string& acc, const std::string& password, const std::string& device) {
        return post("/api/login", loginForm(acc, password, device, now.load()));
    }
    Reply checkToken(const std::string& device, const std::string& ls = appKey) {
        return post("/api/chkToken", {{"dudid", device}, {"ls", ls}});
    }

    std::vector<std::string> logLines() {
        std::lock_guard lock(logMutex);
        return log;
    }

    testsupport::TempDir dir;
    accountservice::DataFolder folder;
    accountservice::FolderKeys keys;
    std::string tokenKey;
    std::unique_ptr<testsupport::PostgresDatabase> postgres;
    std::unique_ptr<accountservice::Storage> opened;
    accountservice::Storage& storage;
    std::atomic<Seconds> now{startTime};
    accountservice::AccountService service;
    std::mutex logMutex;
    std::vector<std::string> log;
    accountservice::HttpsFront front;
};

}  // namespace servicetest
