#include "store/settings_store.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/log.h"
#include "store/keys.h"

namespace Drovane {
namespace {

namespace fs = std::filesystem;

class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "settings-store-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The files that a damaged store was moved aside to (not their -wal/-shm companions).
std::vector<fs::path> setAside(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("settings.sqlite3.damaged-", 0) == 0 && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos) {
            found.push_back(entry.path());
        }
    }
    return found;
}

std::vector<std::string> storeLines(const platform::LogCapture& log) {
    std::vector<std::string> lines;
    for (const auto& line : log.lines()) {
        if (line.rfind("store: ", 0) == 0) lines.push_back(line);
    }
    return lines;
}

class SettingsStoreTest : public ::testing::Test {
protected:
    TempDir temp;
    const fs::path& dir() const { return temp.path(); }
    fs::path file() const { return temp.path() / "settings.sqlite3"; }
};

TEST_F(SettingsStoreTest, ValuesKeepTheirKindInMemoryAndAcrossReopen) {
    const std::string mixedText("\xe4\xb8\xad\xe6\x96\x87\0after nul", 15);
    const struct {
        const char* name;
        std::function<void(SettingsStore&)> write;
        bool present;
        int asInt;  // read with fallback -7
        std::string asText;  // read with fallback "fallback"
    } cases[] = {
        {"never written", [](SettingsStore&) {}, false, -7, "fallback"},
        {"integer", [](SettingsStore& s) { s.writeInt("K", 42); }, true, 42, "fallback"},
        {"zero", [](SettingsStore& s) { s.writeInt("K", 0); }, true, 0, "fallback"},
        {"smallest", [](SettingsStore& s) { s.writeInt("K", INT_MIN); }, true, INT_MIN, "fallback"},
        {"largest", [](SettingsStore& s) { s.writeInt("K", INT_MAX); }, true, INT_MAX, "fallback"},
        {"digits as text", [](SettingsStore& s) { s.writeString("K", "42"); }, true, -7, "42"},
        {"empty text", [](SettingsStore& s) { s.writeString("K", ""); }, true, -7, ""},
        {"text with nul", [&](SettingsStore& s) { s.writeString("K", mixedText); }, true, -7, mixedText},
        {"integer replaced by text", [](SettingsStore& s) { s.writeInt("K", 5), s.writeString("K", "five"); },
         true, -7, "five"},
        {"text replaced by integer", [](SettingsStore& s) { s.writeString("K", "five"), s.writeInt("K", 5); },
         true, 5, "fallback"},
        {"removed", [](SettingsStore& s) { s.writeInt("K", 1), s.remove("K"); }, false, -7, "fallback"},
        {"removed, then written", [](SettingsStore& s) { s.writeInt("K", 1), s.remove("K"), s.writeString("K", "b"); },
         true, -7, "b"},
        {"other key only", [](SettingsStore& s) { s.writeInt("k", 3); }, false, -7, "fallback"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path caseDir = dir() / c.name;
        auto expectValues = [&](const SettingsStore& store) {
            EXPECT_EQ(store.contains("K"), c.present);
            EXPECT_EQ(store.readInt("K", -7), c.asInt);
            EXPECT_EQ(store.readInt("K"), c.asInt == -7 ? 0 : c.asInt);
            EXPECT_EQ(store.readString("K", "fallback"), c.asText);
            EXPECT_EQ(store.readString("K"), c.asText == "fallback" ? "" : c.asText);
            EXPECT_EQ(store.entries().count("K"), c.present ? 1u : 0u);
        };
        {
            SettingsStore store(caseDir);
            ASSERT_TRUE(store.persistent());
            c.write(store);
            expectValues(store);
            store.flush();
        }
        SettingsStore reopened(caseDir);
        expectValues(reopened);
    }
}

TEST_F(SettingsStoreTest, ChangesReachTheFileAtFlushAndStayInMemoryAtOnce) {
    SettingsStore store(dir());
    store.writeInt(keys::PlayerMoney, 100);
    store.writeString(keys::KeydateTimeText, "2026-12-23 06:35");
    EXPECT_EQ(store.readInt(keys::PlayerMoney), 100);
    EXPECT_FALSE(SettingsStore(dir()).contains(keys::PlayerMoney));

    store.flush();
    {
        SettingsStore other(dir());
        EXPECT_EQ(other.readInt(keys::PlayerMoney), 100);
        EXPECT_EQ(other.readString(keys::KeydateTimeText), "2026-12-23 06:35");
    }

    store.remove(keys::KeydateTimeText);
    EXPECT_FALSE(store.contains(keys::KeydateTimeText));
    EXPECT_TRUE(SettingsStore(dir()).contains(keys::KeydateTimeText));
    store.flush();
    SettingsStore other(dir());
    EXPECT_FALSE(other.contains(keys::KeydateTimeText));
    EXPECT_EQ(other.readInt(keys::PlayerMoney), 100);
}

TEST_F(SettingsStoreTest, ClosingTheStoreSavesWhatWasNotFlushed) {
    {
        SettingsStore store(dir());
        store.writeInt(keys::PlayerWins, 3);
        store.writeInt(keys::shopItem(keys::teamShopItem(0)), 1);
    }
    SettingsStore reopened(dir());
    EXPECT_EQ(reopened.readInt(keys::PlayerWins), 3);
    EXPECT_EQ(reopened.readInt("shopItem-101"), 1);
    EXPECT_EQ(reopened.entries().size(), 2u);
}

// A file size limit of zero makes every write to the store's files fail, as a full disk does.
class NoRoomOnDisk {
public:
    NoRoomOnDisk() : oldHandler_(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit none = old_;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~NoRoomOnDisk() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    void (*oldHandler_)(int);
};

TEST_F(SettingsStoreTest, FailedFlushIsLoggedAndKeepsTheChangesForTheNextFlush) {
    SettingsStore store(dir());
    store.writeInt(keys::PlayerMoney, 10);
    store.writeString(keys::KeydateTimeText, "then");
    store.flush();

    store.writeInt(keys::PlayerMoney, 250);
    store.remove(keys::KeydateTimeText);
    platform::LogCapture log;
    {
        NoRoomOnDisk full;
        store.flush();
    }
    const auto lines = storeLines(log);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("store: cannot save settings", 0), 0u) << lines[0];
    EXPECT_EQ(store.readInt(keys::PlayerMoney), 250);
    {
        SettingsStore other(dir());
        EXPECT_EQ(other.readInt(keys::PlayerMoney), 10);
        EXPECT_TRUE(other.contains(keys::KeydateTimeText));
    }

    store.flush();
    SettingsStore other(dir());
    EXPECT_EQ(other.readInt(keys::PlayerMoney), 250);
    EXPECT_FALSE(other.contains(keys::KeydateTimeText));
}

TEST_F(SettingsStoreTest, DamagedFileIsSetAsideAndTheGameStartsEmpty) {
    const struct {
        const char* name;
        std::function<void(const fs::path&)> damage;
    } cases[] = {
        {"not a database", [](const fs::path& f) { writeBytes(f, "this is no settings file\n"); }},
        {"table pages overwritten",
         [](const fs::path& f) {
             std::string bytes = bytesOf(f);
             for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5);
             writeBytes(f, bytes);
         }},
        {"cut after its first page", [](const fs::path& f) { fs::resize_file(f, 4096); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path caseDir = dir() / c.name;
        const fs::path caseFile = caseDir / "settings.sqlite3";
        {
            SettingsStore store(caseDir);
            for (int slot = 0; slot < 8; ++slot) store.writeInt(keys::tournamentTeams(slot), slot + 10);
            store.writeString(keys::KeydateTimeText, std::string(3000, 'x'));
        }
        ASSERT_FALSE(fs::exists(caseDir / "settings.sqlite3-wal"));
        c.damage(caseFile);
        const std::string damagedBytes = bytesOf(caseFile);

        platform::LogCapture log;
        {
            SettingsStore store(caseDir);
            EXPECT_TRUE(store.persistent());
            EXPECT_TRUE(store.entries().empty());
            store.writeInt(keys::PlayerMoney, 77);
        }
        const auto moved = setAside(caseDir);
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(bytesOf(moved[0]), damagedBytes);
        const auto lines = storeLines(log);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("damaged"), std::string::npos) << lines[0];
        EXPECT_EQ(lines[0].find('\n'), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(moved[0].filename().string()), std::string::npos) << lines[0];

        log.clear();
        SettingsStore reopened(caseDir);
        EXPECT_EQ(reopened.readInt(keys::PlayerMoney), 77);
        EXPECT_EQ(reopened.entries().size(), 1u);
        EXPECT_TRUE(storeLines(log).empty());
        EXPECT_EQ(setAside(caseDir).size(), 1u);
    }
}

class StderrCapture {
public:
    StderrCapture() : old_(std::cerr.rdbuf(text_.rdbuf())) {}
    ~StderrCapture() { std::cerr.rdbuf(old_); }
    std::string text() const { return text_.str(); }

private:
    std::ostringstream text_;
    std::streambuf* old_;
};

void expectSessionOnlyStore(const fs::path& dataDir) {
    platform::LogCapture log;
    StderrCapture err;
    SettingsStore store(dataDir);
    EXPECT_FALSE(store.persistent());
    const auto lines = storeLines(log);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("this session only"), std::string::npos) << lines[0];
    EXPECT_NE(err.text().find(lines[0]), std::string::npos) << err.text();

    store.writeInt(keys::PlayerMoney, 5);
    store.writeString(keys::KeydateTimeText, "now");
    store.remove(keys::KeydateTimeText);
    store.flush();
    EXPECT_EQ(store.readInt(keys::PlayerMoney), 5);
    EXPECT_FALSE(store.contains(keys::KeydateTimeText));
    EXPECT_FALSE(fs::exists(dataDir / "settings.sqlite3"));
}

TEST_F(SettingsStoreTest, FolderUnderAPlainFileKeepsSettingsForTheSession) {
    writeBytes(dir() / "afile", "a plain file");
    expectSessionOnlyStore(dir() / "afile" / "sub");
}

TEST_F(SettingsStoreTest, ReadOnlyFolderKeepsSettingsForTheSession) {
    fs::permissions(dir(), fs::perms::owner_read | fs::perms::owner_exec);
    if (access(dir().c_str(), W_OK) == 0) GTEST_SKIP() << "this user may write into read-only folders";
    expectSessionOnlyStore(dir());
}

TEST_F(SettingsStoreTest, ReadOnlyFileGivesItsValuesForTheSession) {
    {
        SettingsStore store(dir());
        store.writeInt(keys::PlayerMoney, 900);
    }
    fs::permissions(file(), fs::perms::owner_read);
    if (access(file().c_str(), W_OK) == 0) GTEST_SKIP() << "this user may write into read-only files";
    const std::string before = bytesOf(file());
    platform::LogCapture log;
    {
        SettingsStore store(dir());
        EXPECT_FALSE(store.persistent());
        EXPECT_EQ(store.readInt(keys::PlayerMoney), 900);
        store.writeInt(keys::PlayerMoney, 1000);
        store.flush();
        EXPECT_EQ(store.readInt(keys::PlayerMoney), 1000);
    }
    EXPECT_EQ(storeLines(log).size(), 1u);
    EXPECT_EQ(bytesOf(file()), before);
    EXPECT_TRUE(setAside(dir()).empty());
}

}  // namespace
}  // namespace Drovane
