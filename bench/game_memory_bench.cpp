// The peak memory of the game itself over a one-minute match without a window: the game's
// executable is run headless on a scripted match, as a player's machine or a test would run
// it, and its own peak resident size is read when it ends. The benchmark process, with its
// own libraries and content, is not in the figure.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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
    std::vector<std::string> args{TABLEFOOTBALL_GAME, "--headless", "--data-dir", (dir / "data").string(), "--script",
                                  script.string()};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    double peakMiB = 0;
    for (auto _ : state) {
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&quiet);
        int status = 0;
        rusage usage{};
        if (spawned != 0 || wait4(pid, &status, 0, &usage) != pid) {
            state.SkipWithError("the game could not be started");
            break;
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the game's scripted match did not end well");
            break;
        }
        peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
    }
    fs::remove_all(dir);
    state.counters["peak_MiB"] = peakMiB;
}
BENCHMARK(BM_PeakMemoryOfTheGameInAOneMinuteMatch)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
