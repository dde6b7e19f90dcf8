// The game can be killed at any moment, also in the middle of a flush: every value that a
// flush finished saving must be there at the next start, and the file must open cleanly.
#include "store/settings_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "platform/core/log.h"

namespace Drovane {
namespace {

namespace fs = std::filesystem;

constexpr const char* Counter = "Counter";
constexpr const char* CounterText = "CounterText";

// Counts up from the stored value, flushing both keys after each step and reporting each
// flushed value through the pipe, until it is killed.
[[noreturn]] void countUntilKilled(const fs::path& dir, int report) {
    SettingsStore store(dir);
    // The parent expects death by signal, so an ordinary exit here, or the one after a short pipe
    // write below, fails its round instead of passing as a kill.
    if (!store.persistent()) std::_Exit(1);
    // The count goes on from what the last round left in the file, so values only grow over the
    // rounds: the seed is 0, and the first value written is 1.
    for (int counter = store.readInt(Counter) + 1;; ++counter) {
        store.writeInt(Counter, counter);
        store.writeString(CounterText, std::to_string(counter));
        store.flush();
        // The report follows the flush, so a number in the pipe is one whose flush had returned. A
        // kill between the two leaves the file one step ahead of the pipe, which is why the parent
        // compares with "at least".
        if (write(report, &counter, sizeof counter) != static_cast<ssize_t>(sizeof counter)) std::_Exit(1);
    }
}

// Reads until end of file, which comes once no process holds the write end. A child killed before
// its first report leaves no bytes, and the value of the earlier rounds stands.
int lastReported(int pipe, int before) {
    std::string bytes;
    char buffer[4096];
    for (ssize_t n; (n = read(pipe, buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<std::size_t>(n));
    int last = before;
    // The numbers lie end to end and the newest is last: with a 4-byte int, 12 bytes holding 5, 6,
    // 7 are copied from offset 8 and give 7.
    if (bytes.size() >= sizeof last) std::memcpy(&last, bytes.data() + bytes.size() - sizeof last, sizeof last);
    return last;
}

class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "settings-crash-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

TEST(SettingsStoreCrash, KillDuringFlushLosesNothingThatWasFlushed) {
    const TempDir temp;
    const fs::path& dir = temp.path();
    {
        SettingsStore seed(dir);
        seed.writeInt(Counter, 0);
        seed.writeString(CounterText, "0");
    }

    std::mt19937 random(1223);
    std::uniform_int_distribution<int> delayMs(2, 50);
    int flushed = 0;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            countUntilKilled(dir, fds[1]);
        }
        // The parent's copy of the write end must go too, or the read in lastReported would wait
        // for ever after the child is dead.
        close(fds[1]);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        flushed = lastReported(fds[0], flushed);
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself";

        platform::LogCapture log;
        SettingsStore store(dir);
        ASSERT_TRUE(store.persistent());
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
        // The fallback -1 is below any reported value, so a lost key fails the last check. The
        // text must name the same number, as both keys were saved by one flush.
        const int counter = store.readInt(Counter, -1);
        EXPECT_EQ(store.readString(CounterText), std::to_string(counter));
        EXPECT_GE(counter, flushed);
    }
    for (const auto& entry : fs::directory_iterator(dir)) {
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
    }
}

}  // namespace
}  // namespace Drovane
