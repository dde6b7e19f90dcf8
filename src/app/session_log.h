#pragma once
// Where a window session's log goes: a file of its own in the data folder's logs/, of which
// the last few sessions are kept, while the terminal shows only the warnings (unless asked
// for everything). Headless runs keep the whole log on stderr.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/log.h"

namespace app {

inline constexpr int kKeptSessionLogs = 5;

// Removes the oldest session logs in `folder` so that `keep` remain, then names the new
// session's file (session-YYYYMMDD-HHMMSS-PID.log, so that names sort by age).
std::filesystem::path newSessionLog(const std::filesystem::path& folder, int keep = kKeptSessionLogs);

// The log's sinks for one run: stderr (everything, or warnings alone), the session's file,
// and the --log file.
struct Logs {
    Logs(platform::LogLevel terminal, const std::filesystem::path& sessionFile, const std::string& extraFile);
    platform::StderrLog toStderr;
    std::unique_ptr<platform::FileLog> toSession;
    std::unique_ptr<platform::FileLog> toFile;
};

// While it lives, what libraries write straight to stderr (the sound system's probing) goes
// to `file` instead; an empty path changes nothing.
class StderrInto {
public:
    explicit StderrInto(const std::filesystem::path& file);
    ~StderrInto();
    StderrInto(const StderrInto&) = delete;
    StderrInto& operator=(const StderrInto&) = delete;

private:
    int saved_ = -1;
};

}  // namespace app
