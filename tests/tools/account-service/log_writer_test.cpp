// The service's log writer: lines given from many threads at once all come out whole, each
// thread's in its order, by the time the writer is gone; and a line comes out while the
// writer lives, without waiting for more.
#include "log_writer.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(LogWriter, LinesFromManyThreadsComeOutWholeInOrderAndAllBeforeTheWriterIsGone) {
    testsupport::TempDir dir;
    const auto file = dir.path() / "service.log";
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    constexpr int threads = 8, linesEach = 3000;
    {
        accountservice::LogWriter writer(fd);
        accountservice::LogSink log = writer.sink();
        std::vector<std::thread> loggers;
        for (int t = 0; t < threads; ++t)
            loggers.emplace_back([&log, t] {
                for (int i = 0; i < linesEach; ++i)
                    log("thread " + std::to_string(t) + " line " + std::to_string(i) + " " + std::string(static_cast<std::size_t>(i % 97), 'x'));
            });
        for (auto& l : loggers) l.join();
    }
    ::close(fd);

    std::ifstream in(file);
    std::map<int, int> nextOf;  // thread -> the line it should write next
    std::string line;
    int count = 0;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string word, padding;
        int t = -1, i = -1;
        fields >> word >> t >> word >> i >> padding;
        ASSERT_EQ(nextOf[t], i) << line;
        ASSERT_EQ(padding, std::string(static_cast<std::size_t>(i % 97), 'x')) << line;
        ++nextOf[t];
        ++count;
    }
    EXPECT_EQ(count, threads * linesEach);
}

TEST(LogWriter, ALineComesOutWhileTheWriterLives) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    accountservice::LogWriter writer(ends[1]);
    std::string got;
    for (const std::string line : {"first request -> code 100", "second request -> HTTP 404"}) {
        writer.add(line);
        // bounded: the line is there long before, or the writer holds it back
        while (got.find(line + "\n") == std::string::npos) {
            pollfd ready{ends[0], POLLIN, 0};
            ASSERT_EQ(::poll(&ready, 1, 10'000), 1) << "still waiting for: " << line;
            char chunk[256];
            ssize_t n = ::read(ends[0], chunk, sizeof chunk);
            ASSERT_GT(n, 0);
            got.append(chunk, static_cast<std::size_t>(n));
        }
    }
    EXPECT_EQ(got, "first request -> code 100\nsecond request -> HTTP 404\n");
    ::close(ends[0]);
    ::close(ends[1]);
}

}  // namespace
