// The login answers: every account status, wrong names and passwords, the "ls" key, the
// login's time against the service's clock, and waiting after repeated wrong passwords.
#include "service_fixture.h"

#include "answer_codes.h"

namespace servicetest {
namespace {

using accountservice::AccountStatus;
namespace code = accountservice;

// Each row signs in a fresh account on its own device, so the session looked up belongs to that
// row's login. The refused statuses still answer HTTP 200, with the refusal in the body's code.
TEST_P(ServiceTest, LoginAnswersEveryAccountStatusWithItsCode) {
    struct Row {
        AccountStatus status;
        int code;
    };
    const Row rows[] = {{AccountStatus::Active, code::Ok},           {AccountStatus::NotActivated, code::NotActivated},
                        {AccountStatus::Expired, code::Expired},     {AccountStatus::StatusOff, code::StatusOff},
                        {AccountStatus::CourseOff, code::CourseOff}};
    for (const Row& row : rows) {
        std::string name = std::string("user-") + accountservice::statusName(row.status);
        addAccount(name, "right horse", row.status);
        Reply r = login(name, "right horse", "device-" + name);
        EXPECT_EQ(r.status, 200) << name;
        EXPECT_EQ(r.code(), row.code) << name;
        EXPECT_EQ(r.body.contains("token"), row.code == code::Ok) << name;
        EXPECT_EQ(storage.session("device-" + name).has_value(), row.code == code::Ok) << name;
    }
    addAccount("someone", "right horse");
    // Names are matched by case, so SOMEONE is not the account someone.
    EXPECT_EQ(login("nobody", "right horse", "d").code(), code::UnknownAccount);
    EXPECT_EQ(login("someone", "wrong horse", "d").code(), code::WrongPassword);
    EXPECT_EQ(login("SOMEONE", "right horse", "d").code(), code::UnknownAccount);
}

TEST_P(ServiceTest, SuccessfulLoginCarriesTokenAndPhoneAndTheSameTokenComesBackOnTheTokenCheck) {
    addAccount("amy", "pass word", AccountStatus::Active, "0987654321");
    Reply r = login("amy", "pass word", "phone-1");
    // Asserted, because a refused login carries no token and turning the missing value into a
    // string would throw.
    ASSERT_EQ(r.code(), code::Ok);
    EXPECT_EQ(r.body["data"]["phone"], "0987654321");
    std::string token = r.body["token"];
    EXPECT_EQ(token.size(), 64u);

    Reply check = checkToken("phone-1");
    EXPECT_EQ(check.code(), code::Ok);
    EXPECT_EQ(check.body["token"], token);
    EXPECT_EQ(check.body["acc"], "amy");
    // The stored data holds no token.
    EXPECT_EQ(storage.session("phone-1")->sessionId.find(token), std::string::npos);
}

TEST_P(ServiceTest, SecretInUpperCaseIsTheSameDigest) {
    addAccount("amy", "pw");
    Form form = loginForm("amy", "pw", "d");
    // The tests edit loginForm's fields by position: time at 1, secret at 2, device at 3, key
    // last. A new order there must be followed here.
    for (char& c : form[2].second) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(post("/api/login", form).code(), code::Ok);
}

TEST_P(ServiceTest, ApplicationKeyMustMatchOnLoginAndTokenCheck) {
    addAccount("amy", "pw");
    // Signing in first gives the device a session, so the token checks below are refused for the
    // key and not for want of a session.
    ASSERT_EQ(login("amy", "pw", "d").code(), code::Ok);
    for (const std::string ls : {"", "0123456789abd", "0123456789ABC", "0123456789abc0"}) {
        EXPECT_EQ(post("/api/login", loginForm("amy", "pw", "d", startTime, ls)).code(), code::WrongApplicationKey) << ls;
        EXPECT_EQ(checkToken("d", ls).code(), code::WrongApplicationKey) << ls;
    }
    Form noKey = loginForm("amy", "pw", "d");
    // The key is the last field. Its absence answers like a wrong key, while leaving out one of
    // the other fields is a BadRequest.
    noKey.pop_back();
    EXPECT_EQ(post("/api/login", noKey).code(), code::WrongApplicationKey);
    EXPECT_EQ(post("/api/chkToken", {{"dudid", "d"}}).code(), code::WrongApplicationKey);
}

TEST_P(ServiceTest, LoginTimeMoreThanFiveMinutesFromTheClockIsRefused) {
    addAccount("amy", "pw");
    struct Row {
        Seconds offset;
        int code;
    };
    // The limit works in both directions and includes its end: 300 s off passes, 301 s does not.
    const Row rows[] = {{-301, code::StaleTime}, {-300, code::Ok}, {0, code::Ok}, {300, code::Ok}, {301, code::StaleTime},
                        {-8 * 3600, code::StaleTime}};
    for (const Row& row : rows)
        EXPECT_EQ(post("/api/login", loginForm("amy", "pw", "d", startTime + row.offset)).code(), row.code) << row.offset;
    // Text that is no plain whole number is a bad request, not a stale time. The last value has
    // twenty digits, too many for 64 bits.
    for (const std::string time : {"", "abc", "1.5", "18e8", " 1800000000", "99999999999999999999"}) {
        Form form = loginForm("amy", "pw", "d");
        form[1].second = time;
        EXPECT_EQ(post("/api/login", form).code(), code::BadRequest) << time;
    }
}

// The Taiwan region reads a login's time at +08:00; the other region takes a device in any real
// zone, a whole quarter hour from -12:00 to +14:00, within the same five minutes.
TEST_P(ServiceTest, EachRegionReadsTheLoginTimeInItsOwnZone) {
    addAccount("amy", "pw");
    struct Row {
        Seconds zone;
        int tw, other;
    };
    constexpr Seconds h = 3600, m = 60;
    // The other region measures from the nearest quarter hour: 5:34 is 4 minutes from 5:30 and
    // passes, 5:37 is 7 minutes from 5:30 and 8 from 5:45 and is stale. 14:15 and -12:15 are whole
    // quarters but lie 15 minutes beyond the ends of the range.
    const Row rows[] = {
        {8 * h, code::Ok, code::Ok},                  {9 * h, code::StaleTime, code::Ok},
        {-(5 * h + 30 * m), code::StaleTime, code::Ok}, {5 * h + 45 * m, code::StaleTime, code::Ok},
        {14 * h, code::StaleTime, code::Ok},          {-12 * h, code::StaleTime, code::Ok},
        {5 * h + 34 * m, code::StaleTime, code::Ok},  {5 * h + 37 * m, code::StaleTime, code::StaleTime},
        {14 * h + 15 * m, code::StaleTime, code::StaleTime}, {-(12 * h + 15 * m), code::StaleTime, code::StaleTime},
    };
    for (const Row& row : rows) {
        const Form form = loginForm("amy", "pw", "d", accountservice::deviceTime(startTime, row.zone));
        EXPECT_EQ(post("/api/login", form, true).code(), row.tw) << row.zone;
        EXPECT_EQ(post("/api/login", form, false).code(), row.other) << row.zone;
    }
}

// The result is the clock plus the zone minus eight hours: at UTC 1,000,000 becomes 971,200, and
// at -05:00 it becomes 953,200.
TEST(DeviceTime, ReadsTheClockInTheDevicesZoneFromEightInTheMorning) {
    EXPECT_EQ(accountservice::deviceTime(1'000'000, 8 * 3600), 1'000'000);
    EXPECT_EQ(accountservice::deviceTime(1'000'000, 0), 1'000'000 - 8 * 3600);
    EXPECT_EQ(accountservice::deviceTime(1'000'000, -5 * 3600), 1'000'000 - 13 * 3600);
}

TEST_P(ServiceTest, RepeatedWrongPasswordsMakeTheAccountWaitLongerEachTime) {
    addAccount("amy", "pw");
    addAccount("bob", "pw");
    // The fifth wrong password still answers WrongPassword; the lock it sets shows only from the
    // next try.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(login("amy", "guess", "d").code(), code::WrongPassword) << i;
    // Locked for 30 s: even the right password is not checked, and another account is untouched.
    EXPECT_EQ(login("amy", "pw", "d").code(), code::TooManyWrongPasswords);
    EXPECT_EQ(login("bob", "pw", "d2").code(), code::Ok);
    now += 29;
    EXPECT_EQ(login("amy", "pw", "d").code(), code::TooManyWrongPasswords);
    // The lock ends at exactly 30 s. Tries refused during it are not counted, or the next guess
    // would be more than the sixth and wait longer than 60 s.
    now += 1;
    EXPECT_EQ(login("amy", "guess", "d").code(), code::WrongPassword);  // sixth: 60 s
    now += 59;
    EXPECT_EQ(login("amy", "pw", "d").code(), code::TooManyWrongPasswords);
    now += 1;
    EXPECT_EQ(login("amy", "pw", "d").code(), code::Ok);
    // A good password starts the count afresh.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(login("amy", "guess", "d").code(), code::WrongPassword);
    EXPECT_EQ(login("amy", "pw", "d").code(), code::Ok);
}

TEST_P(ServiceTest, LongestWaitIsFifteenMinutes) {
    addAccount("amy", "pw");
    // Stepping 900 s after each guess outlasts the longest lock, so every guess is really checked.
    // The last one locks until its own time plus 900 s, which is the clock after the final step; a
    // longer lock would leave lockedUntil ahead of now.
    for (int i = 0; i < 30; ++i) {
        login("amy", "guess", "d");
        now += 15 * 60;
    }
    EXPECT_EQ(storage.account("amy")->lockedUntil, now.load());
    EXPECT_EQ(login("amy", "pw", "d").code(), code::Ok);
}

TEST_P(ServiceTest, MissingRepeatedOrOverlongLoginFieldsAreRefused) {
    addAccount("amy", "pw");
    Form base = loginForm("amy", "pw", "d");
    // Only the first four fields are dropped in turn; the fifth, the key, has its own code.
    for (std::size_t drop = 0; drop < 4; ++drop) {
        Form form = base;
        form.erase(form.begin() + static_cast<long>(drop));
        EXPECT_EQ(post("/api/login", form).code(), code::BadRequest) << drop;
    }
    Form twice = base;
    // A second acc is refused outright, so the service never has to choose between two names.
    twice.push_back({"acc", "bob"});
    EXPECT_EQ(post("/api/login", twice).code(), code::BadRequest);
    Form emptyDevice = base;
    emptyDevice[3].second.clear();
    EXPECT_EQ(post("/api/login", emptyDevice).code(), code::BadRequest);
    Form longDevice = base;
    longDevice[3].second.assign(accountservice::maxFieldBytes + 1, 'd');
    EXPECT_EQ(post("/api/login", longDevice).code(), code::BadRequest);
}

}  // namespace
}  // namespace servicetest
