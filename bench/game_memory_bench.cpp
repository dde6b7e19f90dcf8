// The peak memory of the game itself over a one-minute match without a window: the game's
// executable is run headless on a scripted match, as a player's machine or a test would run
// it, through peak-rss, which reads the game's own peak resident size when it ends. The
// benchmark process, with its own libraries and content, is not in the figure.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

void BM_PeakMemoryOfTheGameInAOneMinuteMatch(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / ("tablefootball-bench-game-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path script = dir / "match.script";
    std::ofstream(script) << "match-setup\nscene Game\nwait 60\n";
    std::vector<std::string> args{TABLEFOOTBALL_PEAK_RSS, TABLEFOOTBALL_GAME, "--headless", "--data-dir",
                                  (dir / "data").string(), "--script", script.string()};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    double peakMiB = 0;
    for (auto _ : state) {
        int out[2];
        if (pipe(out) != 0) {
            state.SkipWithError("no pipe to read the game's peak from");
            break;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        std::string printed;
        char buffer[256];
        for (ssize_t n; spawned == 0 && (n = read(out[0], buffer, sizeof buffer)) > 0;) printed.append(buffer, n);
        close(out[0]);
        int status = 0;
        if (spawned != 0 || waitpid(pid, &status, 0) != pid) {
            state.SkipWithError("the game could not be started");
            break;
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the game's scripted match did not end well");
            break;
        }
        // the last line is peak-rss's: the game's peak in KiB
        const std::size_t last = printed.find_last_of('\n', printed.size() >= 2 ? printed.size() - 2 : 0);
        peakMiB = std::atof(printed.c_str() + (last == std::string::npos ? 0 : last + 1)) / 1024.0;
    }
    fs::remove_all(dir);
    state.counters["peak_MiB"] = peakMiB;
}
BENCHMARK(BM_PeakMemoryOfTheGameInAOneMinuteMatch)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
