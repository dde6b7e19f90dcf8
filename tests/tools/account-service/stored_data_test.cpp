// What the database holds: password digests sealed under the password key and nothing a copy
// of the database alone could sign in with; data folders of the first schema converted on
// first start; a database that cannot be written refused at start.
#include "service_fixture.h"

#include "answer_codes.h"
#include "postgres_connection.h"
#include "sqlite_connection.h"

#include <fstream>
#include <iterator>

namespace servicetest {
namespace {

namespace code = accountservice;

// Looks beneath the storage interface at what is really kept, through direct SQL connections and
// the raw bytes of the SQLite file. Several tests open storage a second time on the same data,
// because key checks, version checks and conversion happen at opening. This helper returns a whole
// file unchanged, and an empty string when the file cannot be opened.
std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Adds a direct connection to the service fixture, so that a test can read or change rows without
// the storage's sealing and checks.
class StoredDataTest : public ServiceTest {
protected:
    // Chooses the database as openStorage does: a null postgres pointer means the SQLite file. The
    // connection is separate from the one the running service uses.
    std::unique_ptr<accountservice::SqlConnection> connect() const {
        if (postgres) return std::make_unique<accountservice::PostgresConnection>(postgres->address());
        return std::make_unique<accountservice::SqliteConnection>(folder.database());
    }
};

TEST_P(StoredDataTest, PasswordDigestsAreSealedAndOpenOnlyWithTheirKey) {
    addAccount("amy", "pw");
    std::string digest = accountservice::md5Hex("pw");
    auto rows = connect()->run("SELECT password_sealed FROM accounts WHERE name = $1", {std::string("amy")});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0].find(digest), std::string::npos);
    // Only SQLite has a file here to search. Recent writes may still be in its write-ahead log, so
    // that is searched too; a missing log reads as empty.
    if (!postgres) {
        for (const char* suffix : {"", "-wal"})
            EXPECT_EQ(fileBytes(folder.database().string() + suffix).find(digest), std::string::npos) << suffix;
    }
    // The digest must come back exactly, since login computes its expected secret from it.
    EXPECT_EQ(storage.account("amy")->passwordMd5, digest);

    try {
        // The data is the same and only the password key differs, so the refusal must come from
        // the key. Reaching the next line means that nothing was thrown.
        accountservice::openStorage(postgres ? postgres->address() : "", folder.database(), std::string(64, 'k'));
        ADD_FAILURE() << "a storage opened with another password key";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("password key"), std::string::npos) << e.what();
    }
}

TEST_P(StoredDataTest, SchemaCarriesItsVersionAndASecondStartKeepsTheData) {
    addAccount("amy", "pw");
    ASSERT_EQ(login("amy", "pw", "d").code(), code::Ok);
    // Column values come back as text, hence the comparison with to_string.
    EXPECT_EQ(connect()->run("SELECT version FROM schema_version"),
              (std::vector<accountservice::SqlRow>{{std::to_string(accountservice::schemaVersion)}}));
    // Opened while the fixture's own storage is still in use, as a second copy of the service
    // would be.
    auto again = openStorage();
    EXPECT_EQ(again->account("amy")->passwordMd5, accountservice::md5Hex("pw"));
    EXPECT_TRUE(again->session("d").has_value());

    // A version one above the known one stands for data written by a newer schema, which must stop
    // the start. This comes last because the data cannot be opened again afterwards.
    connect()->run("UPDATE schema_version SET version = $1", {Seconds{accountservice::schemaVersion + 1}});
    EXPECT_THROW(openStorage(), std::runtime_error);
}

// The SQLite file's case runs the service itself: read_only_database.sh.
TEST(ReadOnlyPostgres, StopsTheStartSayingWhy) {
    testsupport::TempDir dir;
    accountservice::DataFolder folder{dir.path() / "service"};
    auto keys = accountservice::prepareDataFolder(folder);
    testsupport::PostgresDatabase database;
    // The first opening creates the schema while writing is still allowed, so the second one can
    // fail only because of the read-only setting.
    accountservice::openStorage(database.address(), folder.database(), keys.password);
    // PostgreSQL applies a setting made with ALTER DATABASE to new sessions only, so the opening
    // below needs its own connection to see it.
    database.run("ALTER DATABASE " + database.name() + " SET default_transaction_read_only = on");
    try {
        accountservice::openStorage(database.address(), folder.database(), keys.password);
        ADD_FAILURE() << "a read-only database was accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("read-only"), std::string::npos) << e.what();
    }
}

TEST(PostgresBytes, ComeBackExactWhateverTheDatabasesOwnOutputSetting) {
    testsupport::TempDir dir;
    accountservice::DataFolder folder{dir.path() / "service"};
    auto keys = accountservice::prepareDataFolder(folder);
    testsupport::PostgresDatabase database;
    // Set before the storage connects, so that its session starts with the escape format instead
    // of PostgreSQL's default, hex.
    database.run("ALTER DATABASE " + database.name() + " SET bytea_output = escape");
    auto storage = accountservice::openStorage(database.address(), folder.database(), keys.password);
    using namespace std::string_literals;
    // The s suffix keeps all 12 bytes, where a plain literal would end at the NUL. The backslash
    // followed by x41 is ordinary text that a careless decoder would turn into "A".
    const std::string odd = "nul\0 \\x41 \xff\xfe"s;
    storage->addRegistration({1, "tw", odd, odd, odd, "2001-02-03", "", false});
    auto stored = storage->registrations();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].school, odd);
}

// The instantiation for ServiceTest does not cover classes derived from it, so without this one
// the tests of this suite would not run.
INSTANTIATE_TEST_SUITE_P(Databases, StoredDataTest, ::testing::Values(Database::Sqlite, Database::Postgres),
                         databaseName);

// The first schema, as data folders made before the digests were sealed hold it.
const char* const firstSchema = R"(
CREATE TABLE accounts (name TEXT PRIMARY KEY, password_md5 TEXT NOT NULL, status TEXT NOT NULL,
  phone TEXT NOT NULL DEFAULT '', wrong_passwords INTEGER NOT NULL DEFAULT 0, locked_until INTEGER NOT NULL DEFAULT 0);
CREATE TABLE sessions (device_id TEXT PRIMARY KEY, account TEXT NOT NULL, session_id TEXT NOT NULL,
  issued INTEGER NOT NULL, superseded INTEGER NOT NULL DEFAULT 0);
CREATE INDEX sessions_by_account ON sessions(account);
CREATE TABLE registrations (id INTEGER PRIMARY KEY, received INTEGER NOT NULL, region TEXT NOT NULL,
  school TEXT NOT NULL, account TEXT NOT NULL, name TEXT NOT NULL, birth_date TEXT NOT NULL, phone TEXT NOT NULL,
  signed_in INTEGER NOT NULL);
)";

TEST(OldDataFolder, IsConvertedOnFirstStartWithItsAccountsSessionsAndRegistrations) {
    testsupport::TempDir dir;
    accountservice::DataFolder folder{dir.path() / "service"};
    auto keys = accountservice::prepareDataFolder(folder);
    std::string digest = accountservice::md5Hex("old horse");
    {
        // The inner block closes this connection before the file is read and converted. On
        // closing, SQLite moves a write-ahead log into the main file.
        accountservice::SqliteConnection old(folder.database());
        old.script(firstSchema);
        // The count of 2 wrong passwords differs from the column's default of 0, so a conversion
        // that loses it is noticed.
        old.run("INSERT INTO accounts (name, password_md5, status, phone, wrong_passwords) VALUES ($1, $2, $3, $4, 2)",
                {std::string("amy"), digest, std::string("active"), std::string("0911")});
        old.run("INSERT INTO sessions (device_id, account, session_id, issued) VALUES ('tablet', 'amy', 'abc', 5)");
        old.run("INSERT INTO registrations (received, region, school, account, name, birth_date, phone, signed_in) "
                "VALUES (7, 'tw', 'S', 'kid', 'Kid', '2012-01-02', '', 0)");
    }
    // Proves that the digest can be found in the clear before conversion; otherwise the search at
    // the end would pass without showing anything.
    ASSERT_NE(fileBytes(folder.database()).find(digest), std::string::npos);

    accountservice::Seconds now = 1'800'000'000;
    // Built from the digest rather than the password, as the secret is the MD5 of the digest
    // followed by the time, here "1800000000".
    Form form{{"acc", "amy"},
              {"time", std::to_string(now)},
              {"secret", accountservice::md5Hex(digest + std::to_string(now))},
              {"dudid", "tablet"},
              {"ls", appKey}};
    {
        // Opening the storage performs the conversion. The old values are read before the login
        // below, which signs in on the same device, "tablet".
        auto storage = accountservice::openStorage("", folder.database(), keys.password);
        auto amy = storage->account("amy");
        ASSERT_TRUE(amy);
        EXPECT_EQ(amy->passwordMd5, digest);
        EXPECT_EQ(amy->phone, "0911");
        EXPECT_EQ(amy->wrongPasswords, 2);
        EXPECT_EQ(storage->session("tablet")->sessionId, "abc");
        EXPECT_EQ(storage->registrations().at(0).account, "kid");
        accountservice::AccountService service(*storage, serviceSettings(keys.token), [now] { return now; });
        // Calls the service directly, without the HTTPS front, to show that the converted digest
        // still signs the account in.
        EXPECT_EQ(service.login(form, "", "tw").code, code::Ok);
    }
    // The next start finds the converted schema and converts nothing twice.
    auto storage = accountservice::openStorage("", folder.database(), keys.password);
    // This storage is still open during the search below, which is why the write-ahead log is
    // searched as well as the main file.
    accountservice::AccountService service(*storage, serviceSettings(keys.token), [now] { return now; });
    EXPECT_EQ(service.login(form, "", "tw").code, code::Ok);
    // No trace of the digest in the clear is left in the file.
    for (const char* suffix : {"", "-wal"})
        EXPECT_EQ(fileBytes(folder.database().string() + suffix).find(digest), std::string::npos) << suffix;
}

}  // namespace
}  // namespace servicetest
