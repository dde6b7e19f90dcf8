#pragma once
// The service's log lines on their way out: whoever logs hands its line over and goes on,
// and a thread of the writer's own writes what has gathered in one go, so that a busy
// service makes one write for many requests instead of one each, and no request waits on
// the output. Lines come out whole, in the order given, as soon as the thread gets to them;
// every line given is written before the writer is gone.
#include "request_log.h"

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>

namespace accountservice {

class LogWriter {
public:
    // Writes to the open descriptor `fd` (not taken over: the caller closes it).
    explicit LogWriter(int fd);
    ~LogWriter();  // writes every line given, then ends the thread
    LogWriter(const LogWriter&) = delete;
    LogWriter& operator=(const LogWriter&) = delete;

    // Takes one line (without its newline); safe from any thread. Waits only when the output
    // has fallen far behind (a reader that stopped reading), as writing it at once would.
    void add(const std::string& line);
    // add() as a sink for the front and the handlers; valid while the writer lives.
    LogSink sink();

private:
    void run();

    int fd_;
    std::mutex mutex_;
    std::condition_variable gathered_, drained_;
    std::string pending_;  // lines given and not yet taken by the thread, each with its newline
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace accountservice
