/*
 * Passes each logged line to the sinks in one process-wide list, in the order they were attached.
 * A LogSubscription adds its sink when built and removes it when destroyed; the stderr, file and
 * memory logs each hold one around a small lambda. Delivery is a direct call, so log and warn
 * return after the sinks have run.
 */
#include "platform/core/log.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <utility>

namespace platform {

namespace {
// The sinks are process-wide: the log is the one channel that every part of the game,
// engine or not, may write to without holding a reference.
struct Sink {
    int id;
    LogLevel least;
    LogSink write;
};
struct Sinks {
    int nextId = 0;
    std::vector<Sink> list;
};
// Built on first use, so a line logged or a sink attached during static initialisation already
// finds the list.
Sinks& sinks() {
    static Sinks s;
    return s;
}
}  // namespace

namespace {
void write(std::string_view line, LogLevel level) {
    // A sink must not attach or drop a subscription while it runs, as that would change the list
    // under this loop.
    for (auto& sink : sinks().list)
        if (level >= sink.least) sink.write(line);
}
}  // namespace

void log(std::string_view line) { write(line, LogLevel::Info); }
void warn(std::string_view line) { write(line, LogLevel::Warning); }

// Ids count up and are not reused, so the destructor finds its own sink wherever it now stands in
// the list.
LogSubscription::LogSubscription(LogSink sink, LogLevel least) : id_(sinks().nextId++) {
    sinks().list.push_back({id_, least, std::move(sink)});
}

LogSubscription::~LogSubscription() {
    auto& l = sinks().list;
    l.erase(std::remove_if(l.begin(), l.end(), [this](const Sink& s) { return s.id == id_; }), l.end());
}

StderrLog::StderrLog(LogLevel least)
    : sub_(
          [](std::string_view line) {
              std::cerr.write(line.data(), static_cast<std::streamsize>(line.size()));
              std::cerr.put('\n');
          },
          least) {}

struct FileLog::Impl {
    std::FILE* file = nullptr;
};

FileLog::FileLog(const std::string& path)
    : impl_(new Impl{std::fopen(path.c_str(), "a")}),
      sub_([impl = impl_](std::string_view line) {
          if (!impl->file) return;
          std::fwrite(line.data(), 1, line.size(), impl->file);
          std::fputc('\n', impl->file);
          std::fflush(impl->file);
      }) {
    if (!impl_->file) std::cerr << "log: cannot write " << path << "\n";
}

FileLog::~FileLog() {
    if (impl_->file) std::fclose(impl_->file);
    delete impl_;
}

RecentLog::RecentLog(std::size_t capacity)
    : capacity_(capacity), sub_([this](std::string_view line) {
          // With a capacity of 3, the fifth line leaves dropped_ at 2 and three lines kept:
          // begin() is 2, end() is 5 and at(2) reads lines_[0].
          lines_.emplace_back(line);
          if (lines_.size() > capacity_) {
              lines_.pop_front();
              ++dropped_;
          }
      }) {}

LogCapture::LogCapture() : sub_([this](std::string_view line) { lines_.emplace_back(line); }) {}

bool LogCapture::contains(std::string_view line) const {
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

}  // namespace platform
