// Two copies of the service on one database, each with its own storage connections and HTTPS
// front and the same key files: what one stored, the other answers from at once.
#include "service_fixture.h"

#include "answer_codes.h"

#include <algorithm>
#include <thread>

namespace servicetest {
namespace {

namespace code = accountservice;

// A second copy beside the fixture's, on the same data and keys.
struct SecondCopy {
    // The parameter has the member's name and is empty once moved from, so the service must be
    // given *this->storage, the member.
    SecondCopy(std::unique_ptr<accountservice::Storage> storage, accountservice::ServiceSettings settings,
               std::function<Seconds()> clock, const accountservice::CertificateFiles& certificates)
        : storage(std::move(storage)),
          service(*this->storage, std::move(settings), std::move(clock)),
          front(routes(), certificates, [](const std::string&) {}) {
        // Port 0 lets the system pick a free port, so several copies can run at once; tests read
        // the real one from portTW().
        front.start("127.0.0.1", 0, 0);
    }
    // Called while front is being initialised, so it may use only members declared before front.
    accountservice::Router routes() {
        accountservice::Router router;
        accountservice::addAccountRoutes(router, service, [](const std::string&) {});
        return router;
    }

    // The order of these three matters: each is built from the one before it, and destruction runs
    // backwards, so the front goes before the service and the service before its storage.
    std::unique_ptr<accountservice::Storage> storage;
    accountservice::AccountService service;
    accountservice::HttpsFront front;
};

class CopiesTest : public ServiceTest {
protected:
    // Built after the ServiceTest base, whose folder, token key and clock it uses. Both copies
    // read the same `now`, so moving it moves time for both.
    SecondCopy copy{openStorage(), serviceSettings(tokenKey), [this] { return now.load(); }, folder.certificates()};

    Reply postToCopy(const std::string& path, const Form& form) { return postTo(copy.front.portTW(), path, form); }
};

TEST_P(CopiesTest, ALoginOnOneIsSeenByTheOthersTokenCheckAndASecondDeviceTakesItOver) {
    addAccount("amy", "pw");
    Reply first = login("amy", "pw", "tablet");
    ASSERT_EQ(first.code(), code::Ok);
    // The check sends only the device and the application key, so the copy has to find the
    // session, and the same token, in the shared database.
    Reply seen = postToCopy("/api/chkToken", {{"dudid", "tablet"}, {"ls", appKey}});
    EXPECT_EQ(seen.code(), code::Ok);
    EXPECT_EQ(seen.body["token"], first.body["token"]);

    // The login on the copy makes "phone" the account's current device; "tablet" must then be
    // refused by both copies, not only by the one that took the login.
    ASSERT_EQ(postToCopy("/api/login", loginForm("amy", "pw", "phone", now.load())).code(), code::Ok);
    EXPECT_EQ(checkToken("tablet").code(), code::SignedInElsewhere);
    EXPECT_EQ(postToCopy("/api/chkToken", {{"dudid", "tablet"}, {"ls", appKey}}).code(), code::SignedInElsewhere);
    EXPECT_EQ(checkToken("phone").code(), code::Ok);

    // An account the other copy added, and a logout on one, count on both.
    ASSERT_TRUE(copy.storage->addAccount({"bob", accountservice::md5Hex("pw2"), accountservice::AccountStatus::Active, ""}));
    // Bob was added through the copy, signs in on the fixture's service, signs out on the copy,
    // and the fixture's service must then find no session.
    std::string token = login("bob", "pw2", "pc").body["token"];
    EXPECT_EQ(postToCopy("/api/logout", {{"acc", "bob"}, {"token", token}}).code(), code::Ok);
    EXPECT_EQ(checkToken("pc").code(), code::NoSession);
}

TEST_P(CopiesTest, SixtyWrongPasswordsAtOnceAcrossBothCopiesCheckExactlyFive) {
    addAccount("amy", "pw");
    // Two copies whose limit per address lets every try through, so that only the account's
    // count can stop them.
    auto settings = serviceSettings(tokenKey);
    settings.wrongPasswordsPerAddress.most = 1000;
    auto clock = [this] { return now.load(); };
    SecondCopy one{openStorage(), settings, clock, folder.certificates()};
    SecondCopy two{openStorage(), settings, clock, folder.certificates()};
    constexpr int tries = 60;
    std::vector<int> codes(tries);
    std::vector<std::thread> threads;
    for (int i = 0; i < tries; ++i)
        threads.emplace_back([&, i] {
            // Each try has its own guess and its own device.
            Form form = loginForm("amy", "guess " + std::to_string(i), "d" + std::to_string(i), now.load());
            // Each thread writes only its own element, so the vector needs no lock; it is read
            // after the joins.
            codes[static_cast<std::size_t>(i)] =
                postTo((i % 2 ? one : two).front.portTW(), "/api/login", form).code();
        });
    for (auto& t : threads) t.join();
    // Of the 60 tries, 30 on each copy, 5 are checked and 55 refused unchecked. If each copy kept
    // its own count, up to 10 could get through.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), code::WrongPassword), 5);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), code::TooManyWrongPasswords), tries - 5);
    // Refused tries must not raise the count, or it would read 60 here.
    EXPECT_EQ(storage.account("amy")->wrongPasswords, 5);
    // The comparison can be exact because the test's clock stands still during the tries.
    EXPECT_EQ(storage.account("amy")->lockedUntil, now.load() + 30);
}

TEST_P(CopiesTest, ParallelLoginsAndTokenChecksOnBothCopiesAllSucceed) {
    constexpr int players = 12;
    for (int p = 0; p < players; ++p) addAccount("p" + std::to_string(p), "pw");
    std::vector<int> failures(players);
    std::vector<std::thread> threads;
    for (int p = 0; p < players; ++p)
        threads.emplace_back([&, p] {
            std::string name = "p" + std::to_string(p);
            // Odd players sign in on the copy and have the token checked by the fixture's service,
            // even players the other way round, so each check reads what the other side has just
            // stored.
            auto& s = p % 2 ? copy.service : service;
            auto& other = p % 2 ? service : copy.service;
            for (int round = 0; round < 5; ++round) {
                // A new device each round, so every later login of a player also takes over from
                // the device of the round before.
                std::string device = name + "-" + std::to_string(round);
                if (s.login(loginForm(name, "pw", device, now.load()), "", "tw").code != code::Ok) ++failures[p];
                if (other.checkToken({{"dudid", device}, {"ls", appKey}}).code != code::Ok) ++failures[p];
            }
        });
    for (auto& t : threads) t.join();
    for (int p = 0; p < players; ++p) EXPECT_EQ(failures[p], 0) << p;
}

TEST_P(CopiesTest, OneAccountSigningInOnSeveralDevicesAtOnceLeavesExactlyOneSession) {
    addAccount("amy", "pw");
    constexpr int devices = 4;  // fewer than the free tries: none of them need wait
    std::vector<int> failures(devices);
    std::vector<std::thread> threads;
    for (int d = 0; d < devices; ++d)
        threads.emplace_back([&, d] {
            // Devices 1 and 3 use the copy and 0 and 2 the fixture's front, so takeovers of one
            // account race across both.
            int port = d % 2 ? copy.front.portTW() : front.portTW();
            for (int round = 0; round < 20; ++round)
                if (postTo(port, "/api/login", loginForm("amy", "pw", "d" + std::to_string(d), now.load())).code() !=
                    code::Ok)
                    ++failures[d];
        });
    for (auto& t : threads) t.join();
    for (int d = 0; d < devices; ++d) EXPECT_EQ(failures[d], 0) << d;
    auto sessions = storage.sessionsOf("amy");
    // 80 logins leave four sessions: signing in again on a device replaces its session instead of
    // adding one.
    EXPECT_EQ(sessions.size(), static_cast<std::size_t>(devices));
    // Whichever login came last, it alone may be current. Two would mean that racing takeovers
    // missed each other.
    EXPECT_EQ(std::count_if(sessions.begin(), sessions.end(), [](const auto& s) { return !s.superseded; }), 1);
}

INSTANTIATE_TEST_SUITE_P(Databases, CopiesTest, ::testing::Values(Database::Sqlite, Database::Postgres), databaseName);

}  // namespace
}  // namespace servicetest
