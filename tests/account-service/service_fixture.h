/*
 * Each test gets a service of its own: construction prepares a data folder, opens the database in
 * it, builds the service on that storage and starts the HTTPS front before the test body begins. A
 * request goes from post through postBody and over TLS to the front, and its answer comes back as
 * a Reply. A test moves time by storing into now, which the service reads through a callback. The
 * members depend on one another in the order of their declaration.
 */
#pragma once
// The account service as the tests reach it: its real storage in a fresh folder, its HTTPS
// front on free ports, a clock the test sets, and a client that trusts only the service's CA.
#include "account_service.h"
#include "crypto.h"
#include "data_folder.h"
#include "https_front.h"
#include "sqlite_storage.h"
#include "support/temp_dir.h"

#include <httplib.h>
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>

namespace servicetest {

using accountservice::Form;
using accountservice::Seconds;

inline constexpr const char* appKey = "0123456789abc";
inline constexpr Seconds startTime = 1'800'000'000;

struct Reply {
    int status = 0;  // HTTP status, 0 when no answer came
    nlohmann::json body;
    // Needs an object as body: -1 means an object without a code, while on the null body of a
    // missing answer, or on text that was not JSON, the json library's value throws.
    int code() const { return body.value("code", -1); }
};

class ServiceTest : public ::testing::Test {
protected:
    ServiceTest()
        : folder{dir.path() / "service"},
          tokenKey(accountservice::prepareDataFolder(folder)),
          storage(folder.database()),
          service(storage, settings(tokenKey), [this] { return now.load(); }),
          front(service, folder.certificates(), [this](const std::string& line) {
              std::lock_guard lock(logMutex);
              log.push_back(line);
          }) {
        // Port 0 lets the system pick free ports, so several test processes can run at once;
        // postBody asks the front which ones it got.
        front.start("127.0.0.1", 0, 0);
    }

    static accountservice::ServiceSettings settings(const std::string& key) {
        accountservice::ServiceSettings s;
        s.applicationKey = appKey;
        s.tokenKey = key;
        s.utcOffsetTW = 8 * 3600;  // Taiwan devices at UTC+8: their "time" is the plain Unix time
        return s;
    }

    void addAccount(const std::string& name, const std::string& password,
                    accountservice::AccountStatus status = accountservice::AccountStatus::Active,
                    const std::string& phone = "0912345678") {
        // The storage gets the MD5 of the password, the same inner digest that loginForm joins
        // with the time. A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(storage.addAccount({name, accountservice::md5Hex(password), status, phone}));
    }

    Reply postBody(const std::string& path, const std::string& body, bool tw = true) {
        httplib::SSLClient client("localhost", tw ? front.portTW() : front.portOther());
        client.set_ca_cert_path((folder.dir / "ca.pem").c_str());
        client.enable_server_certificate_verification(true);
        client.set_connection_timeout(5);
        client.set_read_timeout(5);
        auto res = client.Post(path.c_str(), body, "application/x-www-form-urlencoded");
        if (!res) return {};
        // Parsing with exceptions off turns a body that is not JSON into a discarded value, so the
        // test can still look at the status.
        Reply r{res->status, nlohmann::json::parse(res->body, nullptr, false)};
        return r;
    }

    Reply post(const std::string& path, const Form& form, bool tw = true) {
        std::string body;
        for (const auto& [k, v] : form) {
            if (!body.empty()) body += '&';
            body += httplib::detail::encode_query_param(k) + '=' + httplib::detail::encode_query_param(v);
        }
        return postBody(path, body, tw);
    }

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
    std::string tokenKey;
    accountservice::SqliteStorage storage;
    std::atomic<Seconds> now{startTime};
    accountservice::AccountService service;
    std::mutex logMutex;
    std::vector<std::string> log;
    // Declared last, so it is built after the service and the log it uses, and destroyed before
    // them.
    accountservice::HttpsFront front;
};

}  // namespace servicetest
