// Registrations: stored exactly as sent, whatever they look like; refused when a field is
// missing, too long or not a date, or when the token is not the account's.
#include "service_fixture.h"

#include "answer_codes.h"

namespace servicetest {
namespace {

namespace code = accountservice;

// Posts registration forms to the real service over HTTPS, then checks both the answer code and
// what storage.registrations() holds. The form helper fills in a fixed school and phone, so a test
// varies just the account, name, birth date and token. The token comes last in the form, which one
// test relies on to drop it. Account tokens come from a login made first through the same service.
// The birth date rules are also tested directly on isBirthDate, without a service.
Form registration(const std::string& acc, const std::string& name, const std::string& bdate,
                  const std::string& token = "") {
    return {{"school", "Riverside School"}, {"acc", acc}, {"uname", name}, {"bdate", bdate}, {"phone", "0911222333"},
            {"token", token}};
}

TEST_P(ServiceTest, RegistrationIsStoredAsSent) {
    EXPECT_EQ(post("/index.php/api/regAcc", registration("newkid", "陳小明", "2012/03/04")).code(), code::Ok);
    auto stored = storage.registrations();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].school, "Riverside School");
    EXPECT_EQ(stored[0].account, "newkid");
    EXPECT_EQ(stored[0].name, "陳小明");
    EXPECT_EQ(stored[0].birthDate, "2012/03/04");
    EXPECT_EQ(stored[0].phone, "0911222333");
    EXPECT_EQ(stored[0].region, "tw");
    EXPECT_EQ(stored[0].received, startTime);
    // The helper sent an empty token here, which counts as registering without being signed in.
    EXPECT_FALSE(stored[0].signedIn);
}

TEST_P(ServiceTest, SqlLookingAndLongValuesAreStoredVerbatimAndTooLongOnesRefused) {
    addAccount("amy", "pw");
    // The NUL entry passes its length, 10 (3 + 1 + 6), because a plain literal would stop at
    // "nul". The entry of exactly maxFieldBytes is the longest that must be accepted. Seven posts
    // stay below the fixture's limit of 20 per address.
    const std::string values[] = {
        "x'); DROP TABLE accounts; --",
        "\" OR 1=1 --",
        "Robert'); DELETE FROM registrations WHERE ('1'='1",
        "%27 & = + ; \\ \t end",
        std::string(accountservice::maxFieldBytes, 'w'),
        std::string("nul\0inside", 10),
        "\xff\xfe not UTF-8 \xc3",
    };
    for (const std::string& v : values)
        EXPECT_EQ(post("/index.php/api/regAcc", registration(v, v, "2001-02-03")).code(), code::Ok) << v;
    auto stored = storage.registrations();
    ASSERT_EQ(stored.size(), std::size(values));
    // Comparing by index also requires registrations() to return the rows in the order they were
    // sent.
    for (std::size_t i = 0; i < stored.size(); ++i) {
        EXPECT_EQ(stored[i].account, values[i]);
        EXPECT_EQ(stored[i].name, values[i]);
    }
    EXPECT_TRUE(storage.account("amy").has_value());
    // This name was registered above but is still unknown to login: a registration does not create
    // an account.
    EXPECT_EQ(login("x'); DROP TABLE accounts; --", "pw", "d").code(), code::UnknownAccount);
    EXPECT_EQ(login("amy' --", "pw", "d").code(), code::UnknownAccount);

    std::string tooLong(accountservice::maxFieldBytes + 1, 'w');
    EXPECT_EQ(post("/index.php/api/regAcc", registration(tooLong, "a", "2001-02-03")).code(), code::BadRequest);
    EXPECT_EQ(post("/index.php/api/regAcc", registration("a", tooLong, "2001-02-03")).code(), code::BadRequest);
    EXPECT_EQ(login(tooLong, "pw", "d").code(), code::BadRequest);
    // A body past the service's limit gets an HTTP error and is not read.
    std::string huge(accountservice::maxBodyBytes + 1, 'x');
    // The body is maxBodyBytes + 5 bytes with its "acc=" prefix. The test reads the HTTP status
    // because code() needs a JSON object in the answer.
    EXPECT_EQ(postBody("/index.php/api/regAcc", "acc=" + huge).status, 413);
    EXPECT_EQ(storage.registrations().size(), std::size(values));
}

TEST_P(ServiceTest, RegistrationWithoutANameOrWithABadBirthDateIsRefused) {
    // These fail for an empty value, a day or month that does not exist, a two-digit year, mixed
    // separators, plain text and a trailing character.
    for (const std::string bdate : {"", "2021/02/30", "2021-13-01", "21/02/03", "2021/2-3", "yesterday", "2021/02/28x"})
        EXPECT_EQ(post("/index.php/api/regAcc", registration("kid", "Kid", bdate)).code(), code::BadRequest) << bdate;
    EXPECT_EQ(post("/index.php/api/regAcc", registration("", "Kid", "2001-02-03")).code(), code::BadRequest);
    EXPECT_EQ(post("/index.php/api/regAcc", registration("kid", "", "2001-02-03")).code(), code::BadRequest);
    Form missing = registration("kid", "Kid", "2001-02-03");
    // Removes the token field itself. An empty token is accepted, an absent one is not.
    missing.pop_back();
    EXPECT_EQ(post("/index.php/api/regAcc", missing).code(), code::BadRequest);
    EXPECT_TRUE(storage.registrations().empty());
}

TEST(BirthDate, AcceptsYearMonthDayInTheUsualSpellings) {
    // 2000 is a leap year because it divides by 400; 1900 below is not, as it divides by 100 only.
    for (const char* good : {"2001-02-03", "2001/2/3", "2001.02.03", "20010203", "2000/02/29", "2001/02/03 10:00:00"})
        EXPECT_TRUE(accountservice::isBirthDate(good)) << good;
    for (const char* bad : {"0000/01/01", "1900/02/29", "2001/00/10", "2001/01/32", "2001-02/03", "02/03/2001", "200102031"})
        EXPECT_FALSE(accountservice::isBirthDate(bad)) << bad;
}

TEST_P(ServiceTest, RegistrationWithATokenMustCarryTheAccountsCurrentOne) {
    addAccount("amy", "pw");
    std::string token = login("amy", "pw", "d").body["token"];
    EXPECT_EQ(post("/index.php/api/regAcc", registration("amy", "Amy", "2001-02-03", token + "x")).code(),
              code::WrongToken);
    EXPECT_EQ(post("/index.php/api/regAcc", registration("bob", "Amy", "2001-02-03", token)).code(), code::WrongToken);
    // Passing false posts to the other region's port, so a token issued on the Taiwan port must
    // hold there too.
    EXPECT_EQ(post("/index.php/api/regAcc", registration("amy", "Amy", "2001-02-03", token), false).code(), code::Ok);
    auto stored = storage.registrations();
    // One row means that the two refused posts stored nothing.
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_TRUE(stored[0].signedIn);
    EXPECT_EQ(stored[0].region, "other");
}

}  // namespace
}  // namespace servicetest
