/*
 * Runs a program by way of the peak-rss helper and joins the peak that it prints with the times
 * kept by the kernel and the clock. The helper's output is read to its end before the helper is
 * waited for, since one that filled the pipe with nobody reading would never exit. A failure gives
 * nullopt, with the reason in error.
 */
#include "measured_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

extern char** environ;

namespace benchsupport {

std::optional<MeasuredRun> runMeasured(const std::vector<std::string>& command,
                                       const std::vector<std::string>& environment, std::string& error) {
    std::vector<std::string> args{TABLEFOOTBALL_PEAK_RSS};
    args.insert(args.end(), command.begin(), command.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> added = environment;
    std::vector<char*> envp;
    for (char** e = environ; *e; ++e) envp.push_back(*e);
    for (std::string& e : added) envp.push_back(e.data());
    envp.push_back(nullptr);

    int out[2];
    if (pipe(out) != 0) {
        error = "no pipe to read the peak from";
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const auto start = std::chrono::steady_clock::now();
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // Without this the read below would never see the end of the output, as this process would
    // itself hold the pipe open for writing.
    close(out[1]);
    std::string printed;
    char buffer[256];
    for (ssize_t n; spawned == 0 && (n = read(out[0], buffer, sizeof buffer)) > 0;) printed.append(buffer, n);
    close(out[0]);
    int status = 0;
    rusage used{};
    // peak-rss waits for the program, so what it used is counted in peak-rss's own use
    if (spawned != 0 || wait4(pid, &status, 0, &used) != pid) {
        error = command[0] + " could not be started";
        return std::nullopt;
    }
    // peak-rss passes on the program's exit status and ends with 127 when it cannot start it, so a
    // missing program is reported here, not above.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = command[0] + " did not end well";
        return std::nullopt;
    }
    MeasuredRun run;
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    auto seconds = [](timeval t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
    run.cpuSeconds = seconds(used.ru_utime) + seconds(used.ru_stime);
    // the last line is peak-rss's: the peak in KiB
    const std::size_t last = printed.find_last_of('\n', printed.size() >= 2 ? printed.size() - 2 : 0);
    // The search skips the closing newline: for 12 characters, match and 51200 each ending a line,
    // it begins at 10, finds the newline at 5 and reads from 6.
    run.peakKiB = std::atof(printed.c_str() + (last == std::string::npos ? 0 : last + 1));
    return run;
}

}  // namespace benchsupport
