/*
 * Prepares where a run's log output goes: it names a new session file after clearing old ones,
 * opens the log sinks, and can point the process's stderr at a file for a while.
 */
#include "app/session_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <system_error>
#include <vector>

namespace app {

std::filesystem::path newSessionLog(const std::filesystem::path& folder, int keep) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::vector<std::filesystem::path> old;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("session-") && name.ends_with(".log")) old.push_back(entry.path());
    }
    // The names begin with the date and time, so sorting puts the oldest first, where the removal
    // below starts.
    std::sort(old.begin(), old.end());
    // The new session is one of those kept.
    const std::size_t room = static_cast<std::size_t>(std::max(keep - 1, 0));
    // The size test comes first because the unsigned subtraction would wrap. With keep 5 and 7 old
    // logs, room is 4 and the first 3 go.
    for (std::size_t i = 0; old.size() > room && i < old.size() - room; ++i) std::filesystem::remove(old[i], ec);

    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return folder / ("session-" + std::string(stamp) + "-" + std::to_string(getpid()) + ".log");
}

Logs::Logs(platform::LogLevel terminal, const std::filesystem::path& sessionFile, const std::string& extraFile)
    : toStderr(terminal) {
    // An empty path leaves the sink null.
    if (!sessionFile.empty()) toSession = std::make_unique<platform::FileLog>(sessionFile.string());
    if (!extraFile.empty()) toFile = std::make_unique<platform::FileLog>(extraFile);
}

StderrInto::StderrInto(const std::filesystem::path& file) {
    if (file.empty()) return;
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return;
    std::fflush(stderr);
    // Without a saved copy stderr is left alone, and the destructor does nothing.
    saved_ = ::dup(STDERR_FILENO);
    if (saved_ >= 0) ::dup2(fd, STDERR_FILENO);
    ::close(fd);
}

StderrInto::~StderrInto() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
}

}  // namespace app
