// The first start: certificates, token key and demo account made once, keys for the owner only.
#include "service_fixture.h"

#include "answer_codes.h"
#include "crypto.h"
#include "options.h"

#include <sys/stat.h>

namespace servicetest {
namespace {

// Keeps only the permission bits; st_mode also holds the file type, which would spoil a comparison
// with 0700 or 0600.
mode_t modeOf(const std::filesystem::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mode & 0777;
}

// The fixture has already prepared this folder, so the calls below are the second and third start.
TEST_P(ServiceTest, FirstStartMakesKeysForTheOwnerAndASecondStartKeepsThem) {
    EXPECT_EQ(modeOf(folder.dir), 0700u);
    EXPECT_EQ(modeOf(folder.tokenKey()), 0600u);
    EXPECT_EQ(modeOf(folder.certificates().caKey), 0600u);
    EXPECT_EQ(modeOf(folder.certificates().key), 0600u);
    // Taken before the folder is prepared again, so that the last line can show the CA certificate
    // was not written anew.
    auto caTime = std::filesystem::last_write_time(folder.certificates().caCertificate);
    EXPECT_EQ(accountservice::prepareDataFolder(folder).token, tokenKey);
    EXPECT_EQ(accountservice::prepareDataFolder(folder).password, keys.password);
    EXPECT_EQ(modeOf(folder.passwordKey()), 0600u);
    EXPECT_EQ(std::filesystem::last_write_time(folder.certificates().caCertificate), caTime);
}

// Its first password is one nobody was shown; the operator sets the one it signs in with.
TEST_P(ServiceTest, DemoAccountIsMadeOnceAndSignsInWithThePasswordItsOwnerSets) {
    // True means the account was added, false that it was there already.
    ASSERT_TRUE(accountservice::addDemoAccount(storage));
    EXPECT_FALSE(accountservice::addDemoAccount(storage));
    // Storage takes the MD5 hex of the password, while the login helper is given the plain one.
    ASSERT_TRUE(storage.setPassword(accountservice::demoAccountName, accountservice::md5Hex("chosen-1")));
    EXPECT_EQ(login(accountservice::demoAccountName, "chosen-1", "d").code(), accountservice::Ok);
}

TEST(ServiceOptions, UtcOffsetsAndPorts) {
    struct Row {
        const char* text;
        std::optional<Seconds> seconds;
    };
    // A sign is required except for a bare "0", and minutes may be left out but otherwise need two
    // digits below 60. "-05:30" is -(18000 + 1800) = -19800 seconds; the sign covers the minutes
    // too.
    const Row rows[] = {{"+08:00", 8 * 3600}, {"-05:30", -(5 * 3600 + 30 * 60)}, {"+8", 8 * 3600}, {"0", 0},
                        {"8", std::nullopt},  {"+15:00", std::nullopt},         {"+08:60", std::nullopt},
                        {"+08:0", std::nullopt}};
    for (const Row& row : rows) EXPECT_EQ(accountservice::parseUtcOffset(row.text), row.seconds) << row.text;

    for (const char* option : {"--port-tw", "--max-connections"}) {
        // 70000000 is beyond the highest port, 65535, and is refused as a connection bound too.
        // The error has to name the option at fault.
        const char* bad[] = {"account-service", option, "70000000"};
        auto refused = accountservice::parseOptions(3, const_cast<char**>(bad), "k");
        ASSERT_FALSE(refused);
        EXPECT_NE(refused.error().find(option), std::string::npos);
    }
    const char* good[] = {"account-service", "--add-account", "kid", "--status", "expired", "--port-other", "0",
                          "--max-connections", "5000"};
    // The 9 counts the program name as well, as argc does. "--port-other 0" is accepted.
    auto o = accountservice::parseOptions(9, const_cast<char**>(good), "k");
    ASSERT_TRUE(o);
    EXPECT_EQ(o->task, accountservice::Options::Task::AddAccount);
    EXPECT_EQ(o->account, "kid");
    EXPECT_EQ(o->status, accountservice::AccountStatus::Expired);
    EXPECT_EQ(o->portOther, 0);
    EXPECT_EQ(o->maxConnections, 5000);
    // No option sets the key here, so the third argument stands.
    EXPECT_EQ(o->applicationKey, "k");
}

}  // namespace
}  // namespace servicetest
