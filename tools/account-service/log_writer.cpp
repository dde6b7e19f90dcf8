#include "log_writer.h"

#include <cerrno>
#include <unistd.h>

namespace accountservice {

namespace {

// How far the output may fall behind before a line's giver waits for it.
constexpr std::size_t mostPendingBytes = 4 * 1024 * 1024;

// All of `text`, or as much as the descriptor takes before it fails (a closed output loses
// the lines, as a failed stream would).
void writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

}  // namespace

LogWriter::LogWriter(int fd) : fd_(fd), thread_([this] { run(); }) {}

LogWriter::~LogWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    gathered_.notify_one();
    thread_.join();
}

void LogWriter::add(const std::string& line) {
    std::unique_lock lock(mutex_);
    drained_.wait(lock, [this] { return pending_.size() < mostPendingBytes; });
    // The thread sleeps only when nothing is pending: waking it once per gathering is enough.
    bool wasEmpty = pending_.empty();
    pending_ += line;
    pending_ += '\n';
    lock.unlock();
    if (wasEmpty) gathered_.notify_one();
}

LogSink LogWriter::sink() {
    return [this](const std::string& line) { add(line); };
}

void LogWriter::run() {
    std::string taken;
    std::unique_lock lock(mutex_);
    for (;;) {
        gathered_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
        if (pending_.empty()) return;  // stopping, and everything is written
        taken.swap(pending_);
        lock.unlock();
        drained_.notify_all();
        writeAll(fd_, taken);
        taken.clear();
        lock.lock();
    }
}

}  // namespace accountservice
