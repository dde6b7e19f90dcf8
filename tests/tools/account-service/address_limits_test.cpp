// Limits per source address, counted in the database so every copy sees them: wrong passwords
// across accounts answer 419 and registrations 420 once an address has used its hour's share;
// other addresses and the next hour are not touched.
#include "service_fixture.h"

#include "answer_codes.h"

namespace servicetest {
namespace {

namespace code = accountservice;

constexpr const char* otherAddress = "203.0.113.9";

TEST_P(ServiceTest, WrongPasswordsFromOneAddressAcrossAccountsWaitForTheNextHour) {
    for (int i = 0; i <= addressLimit; ++i) addAccount("kid" + std::to_string(i), "pw");
    // Right passwords use up nothing.
    for (int i = 0; i < addressLimit + 5; ++i) ASSERT_EQ(login("kid0", "pw", "d").code(), code::Ok) << i;
    // One wrong password on each of many accounts, none of which waits on its own.
    for (int i = 0; i < addressLimit; ++i)
        ASSERT_EQ(login("kid" + std::to_string(i), "guess", "d").code(), code::WrongPassword) << i;
    std::string last = "kid" + std::to_string(addressLimit);
    EXPECT_EQ(login(last, "pw", "d").code(), code::TooManyWrongPasswords);
    EXPECT_EQ(service.login(loginForm(last, "pw", "d", now.load()), otherAddress, "tw").code, code::Ok);
    // A copy on the same database sees the same count.
    auto copyStorage = openStorage();
    accountservice::AccountService copy(*copyStorage, serviceSettings(tokenKey), [this] { return now.load(); });
    EXPECT_EQ(copy.login(loginForm(last, "pw", "d", now.load()), "127.0.0.1", "tw").code, code::TooManyWrongPasswords);
    now += 3600;
    EXPECT_EQ(login(last, "pw", "d").code(), code::Ok);
    EXPECT_EQ(storage.account(last)->wrongPasswords, 0);
}

TEST_P(ServiceTest, RegistrationsFromOneAddressAreLimitedToTheHoursShare) {
    Form form = {{"school", "S"}, {"acc", "kid"}, {"uname", "Kid"}, {"bdate", "2012-01-02"}, {"phone", ""}, {"token", ""}};
    for (int i = 0; i < addressLimit; ++i) ASSERT_EQ(post("/index.php/api/regAcc", form).code(), code::Ok) << i;
    EXPECT_EQ(post("/index.php/api/regAcc", form).code(), code::BadRequest);
    EXPECT_EQ(storage.registrations().size(), static_cast<std::size_t>(addressLimit));
    EXPECT_EQ(service.registerAccount(form, "tw", otherAddress).code, code::Ok);
    now += 3599;
    EXPECT_EQ(post("/index.php/api/regAcc", form).code(), code::BadRequest);
    now += 1;
    EXPECT_EQ(post("/index.php/api/regAcc", form).code(), code::Ok);
    EXPECT_EQ(storage.registrations().size(), static_cast<std::size_t>(addressLimit + 2));
}

TEST_P(ServiceTest, AllowanceIsTakenAtOnceAndGivenBackNeverBelowNothing) {
    accountservice::AddressLimit limit{3, 60};
    auto take = [&] {
        return storage.takeAllowance("a", accountservice::AddressCounter::Registrations, limit, now.load());
    };
    storage.giveBackAllowance("a", accountservice::AddressCounter::Registrations);  // nothing taken yet
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(take()) << i;
    EXPECT_FALSE(take());
    // The other counter of the same address is its own.
    EXPECT_TRUE(storage.takeAllowance("a", accountservice::AddressCounter::WrongPasswords, limit, now.load()));
    storage.giveBackAllowance("a", accountservice::AddressCounter::Registrations);
    EXPECT_TRUE(take());
    EXPECT_FALSE(take());
    now += 60;
    EXPECT_TRUE(take());
}

}  // namespace
}  // namespace servicetest
