#pragma once
// The platform log: one text line per call. Lines go to every sink that is attached; the
// game's own diagnostic lines are exactly the texts the game defines. A line written with
// `warn` (something failed or is missing) is the same text; only sinks that ask for
// warnings alone, as the terminal of a window session does, tell the two apart.
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning };

void log(std::string_view line);
void warn(std::string_view line);

using LogSink = std::function<void(std::string_view)>;

// Attaches a sink until the returned handle is destroyed; it hears the lines of `least`
// and above.
class LogSubscription {
public:
    explicit LogSubscription(LogSink sink, LogLevel least = LogLevel::Info);
    ~LogSubscription();
    LogSubscription(const LogSubscription&) = delete;
    LogSubscription& operator=(const LogSubscription&) = delete;

private:
    int id_;
};

// Sends every line of `least` and above to stderr.
class StderrLog {
public:
    explicit StderrLog(LogLevel least = LogLevel::Info);

private:
    LogSubscription sub_;
};

// Appends every line to a file (opened for append; unwritable paths are reported once on stderr).
class FileLog {
public:
    explicit FileLog(const std::string& path);
    ~FileLog();

private:
    struct Impl;
    Impl* impl_;
    LogSubscription sub_;
};

// Keeps every line in memory, for tests and the script runner.
class LogCapture {
public:
    LogCapture();
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view line) const;
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    LogSubscription sub_;
};

// Keeps the most recent lines of a session that may run for hours, numbered from the first
// line it heard: line n stays readable until `capacity` newer lines have come.
class RecentLog {
public:
    explicit RecentLog(std::size_t capacity);
    std::size_t begin() const { return dropped_; }  // the oldest line still kept
    std::size_t end() const { return dropped_ + lines_.size(); }
    const std::string& at(std::size_t n) const { return lines_[n - dropped_]; }  // begin() <= n < end()

private:
    std::size_t capacity_;
    std::size_t dropped_ = 0;
    std::deque<std::string> lines_;
    LogSubscription sub_;
};

}  // namespace platform
