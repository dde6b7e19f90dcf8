/*
 * Checks a settings store through what can be seen from outside: values read back, the files in
 * its folder, and the log lines that begin with "store: ". A usual test fills a store and lets its
 * scope end, which saves and closes it, then spoils something and opens the folder again. The
 * spoiling ranges from overwritten bytes, permissions and locks to failing reads and writes. Log
 * captures start before the step they watch, and exact line counts show that a problem is told
 * once and that a recovered one is not told at all.
 */
#include "store/settings_store.h"

#include <gtest/gtest.h>
#include <grp.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/log.h"
#include "store/keys.h"
#include "support/faulty_vfs.h"

namespace Drovane {
namespace {

namespace fs = std::filesystem;

class TempDir {
public:
    // mkdtemp replaces the X's in the string itself, so the pattern holds the real name
    // afterwards. On failure path_ stays empty.
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "settings-store-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        // Gives the owner full rights on the top folder again, since entries cannot be removed
        // from a folder without write permission. Errors go to ec, so the destructor does not
        // throw.
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// A file that cannot be opened gives an empty string, the same as an empty file.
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
        // rfind with position 0 can match only at the start, which makes it a prefix test; the
        // other two searches look through the whole name.
        if (name.rfind("settings.sqlite3.damaged-", 0) == 0 && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos) {
            found.push_back(entry.path());
        }
    }
    return found;
}

// Keeps the lines that begin with "store: ", so that messages from other parts of the program do
// not disturb the counts the tests make.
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
    // The length is given because a construction from the bare literal would stop at the nul,
    // after the six bytes of the two Chinese characters.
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
    // Each case has its own folder, not made beforehand, so the store must create it to be
    // persistent.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path caseDir = dir() / c.name;
        // Runs on the live store before its flush and again on a reopened one, so memory and file
        // must agree. In the table -7 and "fallback" mean that no value of that kind is there; the
        // reads without a fallback must then give 0 and "". Text "42" read as an int gives -7:
        // kinds are not converted.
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
    // A second store on the same folder sees what the file holds, not the first store's memory. It
    // is a temporary, closed at the end of the statement, before the flush below.
    EXPECT_FALSE(SettingsStore(dir()).contains(keys::PlayerMoney));

    store.flush();
    {
        SettingsStore other(dir());
        EXPECT_EQ(other.readInt(keys::PlayerMoney), 100);
        EXPECT_EQ(other.readString(keys::KeydateTimeText), "2026-12-23 06:35");
    }

    store.remove(keys::KeydateTimeText);
    EXPECT_FALSE(store.contains(keys::KeydateTimeText));
    // A removal waits for the flush just as a write does: gone from memory at once, still in the
    // file.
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
    // Reads by the literal name to pin the spelling that the key functions produce. If they
    // changed it, values in existing files would no longer be found.
    EXPECT_EQ(reopened.readInt("shopItem-101"), 1);
    EXPECT_EQ(reopened.entries().size(), 2u);
}

// A file size limit of zero makes every write to the store's files fail, as a full disk does.
class NoRoomOnDisk {
public:
    // Going over the limit raises SIGXFSZ, which ends the process by default. It is ignored before
    // the limit drops, so that a write fails with an error instead.
    NoRoomOnDisk() : oldHandler_(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit none = old_;
        // Lowers the soft limit alone. The hard limit stays, so the destructor can raise the soft
        // one again without special rights.
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~NoRoomOnDisk() {
        // Undone in reverse order: the limit is back before the signal can kill again. The limit
        // binds the whole process, so an object of this class should live no longer than the flush
        // it is meant to fail.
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

    // One change and one removal on top of a saved state, so that the failed flush has both kinds
    // to carry over to the next.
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
        // Opened after the limit is lifted, this store shows the file still at its earlier state:
        // money 10 and the text present, with neither change half applied.
        SettingsStore other(dir());
        EXPECT_EQ(other.readInt(keys::PlayerMoney), 10);
        EXPECT_TRUE(other.contains(keys::KeydateTimeText));
    }

    // Nothing is written between the two flushes, so 250 and the removal can reach the file only
    // if the failed flush kept them pending.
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
             // The first 4096 bytes, which include SQLite's file header, stay whole. The file thus
             // still looks like a database at its start, unlike the first case, and the damage
             // lies further in.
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
        // The write-ahead log must be gone, its content merged into the main file by the close.
        // Otherwise the damage would hit only part of the data, and the log could still supply the
        // rest.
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
        // The file must be moved as it was, byte for byte, so that its content stays available for
        // a rescue by hand.
        EXPECT_EQ(bytesOf(moved[0]), damagedBytes);
        const auto lines = storeLines(log);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("damaged"), std::string::npos) << lines[0];
        EXPECT_EQ(lines[0].find('\n'), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(moved[0].filename().string()), std::string::npos) << lines[0];

        // The second opening is judged alone: it must find 77 in the new file, log nothing, and
        // leave the number of files set aside at one.
        log.clear();
        SettingsStore reopened(caseDir);
        EXPECT_EQ(reopened.readInt(keys::PlayerMoney), 77);
        EXPECT_EQ(reopened.entries().size(), 1u);
        EXPECT_TRUE(storeLines(log).empty());
        EXPECT_EQ(setAside(caseDir).size(), 1u);
    }
}

// For a folder in which no store can be made. The single line must come from the opening, as it is
// read before any change; after that, writes, a removal and a flush must work in memory and leave
// no settings file behind.
void expectSessionOnlyStore(const fs::path& dataDir) {
    platform::LogCapture log;
    SettingsStore store(dataDir);
    EXPECT_FALSE(store.persistent());
    const auto lines = storeLines(log);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("this session only"), std::string::npos) << lines[0];

    store.writeInt(keys::PlayerMoney, 5);
    store.writeString(keys::KeydateTimeText, "now");
    store.remove(keys::KeydateTimeText);
    store.flush();
    EXPECT_EQ(store.readInt(keys::PlayerMoney), 5);
    EXPECT_FALSE(store.contains(keys::KeydateTimeText));
    EXPECT_FALSE(fs::exists(dataDir / "settings.sqlite3"));
}

TEST_F(SettingsStoreTest, FolderUnderAPlainFileKeepsSettingsForTheSession) {
    // A path below a plain file cannot be created by any user, root included, so this case needs
    // no permissions and no change of user.
    writeBytes(dir() / "afile", "a plain file");
    expectSessionOnlyStore(dir() / "afile" / "sub");
}


// What a check run in another process found wrong, one line each; empty when nothing was.
class Findings {
public:
    void expect(bool ok, const std::string& what) {
        if (!ok) text_ += what + "\n";
    }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// Runs `check` where file permissions bind: in this process when it is not root, else in a
// child switched to the user "nobody" (whom a root-owned folder of mode 0555 refuses). Gives
// the reason to skip when neither can be.
std::optional<std::string> asUnprivileged(const std::function<std::string()>& check) {
    if (geteuid() != 0) {
        EXPECT_EQ(check(), "");
        return std::nullopt;
    }
    const passwd* nobody = getpwnam("nobody");
    if (!nobody) return "running as root, with no user 'nobody' to switch to";
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    int out[2];
    if (pipe(out) != 0) return "no pipe to a child process";
    const pid_t child = fork();
    if (child == 0) {
        close(out[0]);
        // The order matters: groups and group id go first, because after setuid the process no
        // longer has the right to change them. The check runs only when all three calls succeed.
        std::string found = setgroups(0, nullptr) == 0 && setgid(gid) == 0 && setuid(uid) == 0
                                ? check()
                                : "SKIP: cannot switch to the user nobody";
        // write may take fewer bytes than offered, so the loop goes on from where the last call
        // stopped.
        for (std::size_t done = 0; done < found.size();) {
            const ssize_t n = write(out[1], found.data() + done, found.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        // Leaves without running the exit handlers and static destructors inherited from the test
        // process, and without flushing its copied output buffers a second time.
        _exit(0);
    }
    // While the parent holds this end open, the read loop below would never see the end of the
    // data.
    close(out[1]);
    std::string found;
    char buffer[512];
    // Reads to the end before waiting: a child with more text than the pipe holds would block in
    // write while the parent blocked in waitpid.
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) found.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // The marker "SKIP: " is six characters long, so substr(6) leaves the bare reason.
    if (found.rfind("SKIP: ", 0) == 0) return found.substr(6);
    // A check that crashed may have sent nothing, which looks like success, so the exit status has
    // to be good as well.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the check as nobody ended with status " << status;
    EXPECT_EQ(found, "");
    return std::nullopt;
}

// A folder or file the game may read but not write: the saved settings come back for the
// session, one line says what cannot be saved and why, and the file is left as it was.
TEST_F(SettingsStoreTest, AFolderOrFileTheGameMayNotWriteGivesItsSettingsForTheSession) {
    // The first two rows refuse writes through the folder, the third through the file alone in a
    // folder open to all. The texts cause and read are fitted into the expected log line below.
    const struct {
        const char* name;
        bool saved;
        fs::perms folder, file;
        const char* cause;
        const char* read;
    } cases[] = {
        {"read-only folder", true, fs::perms(0555), fs::perms(0644), "the folder may not be written",
         "read the saved settings"},
        {"read-only folder, nothing saved", false, fs::perms(0555), fs::perms(0644), "the folder may not be written",
         "there are no saved settings to read"},
        {"read-only file", true, fs::perms(0777), fs::perms(0444), "the settings file may not be written",
         "read the saved settings"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path caseDir = dir() / c.name;
        const fs::path caseFile = caseDir / "settings.sqlite3";
        fs::create_directories(caseDir);
        if (c.saved) {
            SettingsStore store(caseDir);
            store.writeInt(keys::PlayerMoney, 900);
            store.writeString(keys::KeydateTimeText, "then");
        }
        if (c.saved) {
            fs::permissions(caseFile, c.file);
        }
        // mkdtemp makes its folder with mode 0700, so the user nobody could not even pass through
        // it to the case folder.
        fs::permissions(dir(), fs::perms(0755));
        fs::permissions(caseDir, c.folder);
        const std::string before = c.saved ? bytesOf(caseFile) : "";
        auto skip = asUnprivileged([&] {
            Findings f;
            platform::LogCapture log;
            {
                SettingsStore store(caseDir);
                f.expect(!store.persistent(), "the store says it saves");
                f.expect(store.readInt(keys::PlayerMoney) == (c.saved ? 900 : 0), "PlayerMoney was not read");
                f.expect(store.readString(keys::KeydateTimeText) == (c.saved ? "then" : ""), "the text was not read");
                store.writeInt(keys::PlayerMoney, 1000);
                store.flush();
                f.expect(store.readInt(keys::PlayerMoney) == 1000, "a change is not kept for the session");
            }
            const std::string expected = "store: cannot save settings in " + caseDir.string() + ": " + c.cause + "; " +
                                         c.read + "; changes are kept for this session only";
            const auto lines = storeLines(log);
            f.expect(lines == std::vector<std::string>{expected},
                     "store lines: " + (lines.empty() ? std::string("none") : lines[0]) + " (" +
                         std::to_string(lines.size()) + ")");
            return f.text();
        });
        // A skip ends the whole test, not just this case.
        if (skip) GTEST_SKIP() << *skip;
        // Write permission on the folder is needed again for its content to be removed with the
        // temporary folder.
        fs::permissions(caseDir, fs::perms(0755));
        if (c.saved) {
            EXPECT_EQ(bytesOf(caseFile), before);
        }
        EXPECT_EQ(fs::exists(caseFile), c.saved);
        EXPECT_TRUE(setAside(caseDir).empty());
    }
}

// A plain SQLite connection that goes round the store and plays the other program. The caller owns
// it and must close it.
sqlite3* openDirectly(const fs::path& file) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    return db;
}

// Another program holds the file so that nobody else may even read it the usual way.
TEST_F(SettingsStoreTest, AnotherProgramHoldingTheLockLeavesTheSavedSettingsReadable) {
    {
        SettingsStore store(dir());
        store.writeInt(keys::PlayerMoney, 900);
    }
    sqlite3* holder = openDirectly(file());
    // The row 'Unsaved' is inserted but never committed. The store must show the 900 committed
    // earlier and not this row, although the lock stands in the way of a usual read.
    ASSERT_EQ(sqlite3_exec(holder,
                           "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;"
                           " INSERT INTO settings VALUES ('Unsaved', 1)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    platform::LogCapture log;
    {
        SettingsStore store(dir());
        EXPECT_FALSE(store.persistent());
        EXPECT_EQ(store.readInt(keys::PlayerMoney), 900);
        EXPECT_FALSE(store.contains("Unsaved"));
    }
    const auto lines = storeLines(log);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "store: cannot save settings in " + dir().string() +
                            ": another program holds the settings file's lock (database is locked); read the saved "
                            "settings; changes are kept for this session only");
    // Closing the connection with its transaction still open rolls the insert back and frees the
    // lock.
    sqlite3_close(holder);
}

// The last save, when the game closes, waits out a lock held a while, and says plainly when
// it cannot: nothing claims a change is kept that is not.
TEST_F(SettingsStoreTest, TheLastSaveOutwaitsABriefLockAndSaysWhatALongOneLoses) {
    for (bool released : {true, false}) {
        SCOPED_TRACE(released ? "lock released soon" : "lock held on");
        const fs::path caseDir = dir() / (released ? "brief" : "long");
        platform::LogCapture log;
        // Both outlive the store's scope below, because the lock must still be held, or be about
        // to be released, while the store's destructor saves.
        sqlite3* holder = nullptr;
        std::thread release;
        {
            SettingsStore store(caseDir);
            // These two values are never flushed, so the save at the end of the scope is their one
            // chance.
            store.writeInt(keys::PlayerMoney, 5);
            store.writeInt(keys::PlayerWins, 2);
            holder = openDirectly(caseDir / "settings.sqlite3");
            // BEGIN IMMEDIATE takes the write lock without changing anything, which leaves the
            // store able to read but not to save.
            ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
            if (released)
                release = std::thread([holder] {
                    // The commit comes about 300 ms later, while the closing store is waiting for
                    // the lock. No line may be logged then, and the money must read 5 on
                    // reopening.
                    std::this_thread::sleep_for(std::chrono::milliseconds(300));
                    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
                });
        }
        // The thread uses holder, so it has to finish before the connection is used again and
        // closed here.
        if (release.joinable()) release.join();
        // Frees the lock in the long case, so that the file can be opened again. In the brief case
        // the transaction is already committed, and the error this gives is ignored.
        sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(holder);
        const auto lines = storeLines(log);
        SettingsStore reopened(caseDir);
        if (released) {
            EXPECT_TRUE(lines.empty()) << lines[0];
            EXPECT_EQ(reopened.readInt(keys::PlayerMoney), 5);
        } else {
            ASSERT_EQ(lines.size(), 1u);
            // The two settings are PlayerMoney and PlayerWins, both still pending when the store
            // gave up.
            EXPECT_EQ(lines[0], "store: cannot save settings in " + caseDir.string() +
                                    " (database is locked); what was not saved is lost (2 settings)");
            EXPECT_FALSE(reopened.contains(keys::PlayerMoney));
        }
    }
}

TEST_F(SettingsStoreTest, AFolderWhereTheWriteAheadLogBelongsLeavesTheSettingsReadable) {
    {
        SettingsStore store(dir());
        store.writeInt(keys::PlayerMoney, 900);
    }
    // SQLite keeps its log in a file of exactly this name, and a folder there makes that file
    // impossible to open while the main file stays sound.
    fs::create_directory(dir() / "settings.sqlite3-wal");
    platform::LogCapture log;
    {
        SettingsStore store(dir());
        EXPECT_FALSE(store.persistent());
        EXPECT_EQ(store.readInt(keys::PlayerMoney), 900);
    }
    const auto lines = storeLines(log);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "store: cannot save settings in " + dir().string() + ": a folder stands where its companion file " +
                            file().string() + "-wal belongs; read the saved settings; changes are kept for this "
                            "session only");
    // The main file is not damaged, so it must stay in place; once the folder is removed, the same
    // file serves again with its 900.
    EXPECT_TRUE(setAside(dir()).empty());
    fs::remove(dir() / "settings.sqlite3-wal");
    SettingsStore mended(dir());
    EXPECT_TRUE(mended.persistent());
    EXPECT_EQ(mended.readInt(keys::PlayerMoney), 900);
}

// Reads and writes failing as a failing disk makes them: a passing error is tried again,
// a lasting one is said once, and saving resumes when the disk does.
TEST_F(SettingsStoreTest, DiskErrorsAreTriedAgainAndALastingOneIsSaidOnce) {
    {
        // Saved and closed before the faulty disk exists, so there is a good file to come back to.
        SettingsStore store(dir());
        store.writeInt(keys::PlayerMoney, 900);
    }
    testsupport::FaultyVfs disk;
    {
        SCOPED_TRACE("two reads fail while the store opens");
        platform::LogCapture log;
        // A positive count lets that many reads fail and then recovers. The opening must get over
        // two of them without a log line and without falling back to the session.
        disk.failReads = 2;
        SettingsStore store(dir());
        EXPECT_TRUE(store.persistent());
        EXPECT_EQ(store.readInt(keys::PlayerMoney), 900);
        EXPECT_TRUE(storeLines(log).empty());
    }
    {
        SCOPED_TRACE("every read fails");
        platform::LogCapture log;
        // With -1 the failures last until the field is set to 0, which happens after the store has
        // closed, so its closing runs on the failing disk too.
        disk.failReads = -1;
        {
            SettingsStore store(dir());
            EXPECT_FALSE(store.persistent());
        }
        disk.failReads = 0;
        const auto lines = storeLines(log);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].rfind("store: cannot save settings in " + dir().string() +
                                     ": the disk reports an input/output error (disk I/O error); the saved settings "
                                     "cannot be read either",
                                 0),
                  0u)
            << lines[0];
        // A file that cannot be read is not thereby a damaged one. Setting it aside here would
        // take good settings away, and the next block still relies on them.
        EXPECT_TRUE(setAside(dir()).empty());
    }
    {
        SCOPED_TRACE("a write fails once, then a full disk lasts a while");
        platform::LogCapture log;
        SettingsStore store(dir());
        store.writeInt(keys::PlayerMoney, 950);
        disk.failWrites = 1;
        store.flush();
        EXPECT_TRUE(storeLines(log).empty());
        // Read through a second store to show that 950 is in the file, not just in memory: the
        // flush got over the single failed write by itself.
        EXPECT_EQ(SettingsStore(dir()).readInt(keys::PlayerMoney), 950);

        store.writeInt(keys::PlayerMoney, 990);
        disk.failWrites = -1;
        // Three flushes fail in a row, yet one line is expected: the store reports the start of
        // the trouble, not each attempt.
        for (int i = 0; i < 3; ++i) store.flush();
        disk.failWrites = 0;
        EXPECT_EQ(storeLines(log),
                  std::vector<std::string>{
                      "store: cannot save settings: database or disk is full; the changes are kept for the next save"});
        // No new write precedes this flush, so 990 comes from the changes kept through the three
        // failures. The success ends the trouble, and that too is said in the log.
        store.flush();
        EXPECT_EQ(storeLines(log).back(), "store: settings are saved again");
        EXPECT_EQ(SettingsStore(dir()).readInt(keys::PlayerMoney), 990);
    }
}

}  // namespace
}  // namespace Drovane
