// The game itself, headless, on scripted matches, as a player's machine or a test would run
// it, in a process of its own (measured_run.h): its peak memory over a one-minute match and
// over many matches in one process, and the CPU time of ten matches against the computer.
// The benchmark process, with its own libraries and content, is in none of the figures.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "measured_run.h"

namespace {

namespace fs = std::filesystem;

constexpr double kMatchSeconds = 480;

// `matches` whole 480 s matches against the computer, side one never flicking (its turns run
// out and the computer plays on), each checked to have ended when its time is up.
std::string matchesAgainstTheComputer(int matches) {
    std::string script;
    for (int i = 0; i < matches; ++i)
        script += "match-setup GameMode=0 GameTime=2\nscene Game\nwait 480\nexpect GlobalGameManager.gameIsFinished == true\n";
    return script;
}

// Runs the script in the game, on a data folder of its own; what the run used, or nullopt
// with the benchmark stopped and told why.
std::optional<benchsupport::MeasuredRun> runGame(benchmark::State& state, const std::string& script) {
    const fs::path dir = fs::temp_directory_path() / ("tablefootball-bench-game-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "run.script") << script;
    std::string error;
    auto run = benchsupport::runMeasured({TABLEFOOTBALL_GAME, "--headless", "--data-dir", (dir / "data").string(),
                                          "--script", (dir / "run.script").string()},
                                         {}, error);
    fs::remove_all(dir);
    if (!run) state.SkipWithError(error.c_str());
    return run;
}

void BM_PeakMemoryOfTheGameInAOneMinuteMatch(benchmark::State& state) {
    double peakMiB = 0;
    for (auto _ : state) {
        const auto run = runGame(state, "match-setup\nscene Game\nwait 60\n");
        if (!run) break;
        peakMiB = run->peakKiB / 1024.0;
    }
    state.counters["peak_MiB"] = peakMiB;
}
BENCHMARK(BM_PeakMemoryOfTheGameInAOneMinuteMatch)->Unit(benchmark::kMillisecond)->Iterations(3);

// The whole process, start-up and the loading of each table included. The least of the runs'
// CPU times is the one that other work on the machine disturbed least.
void BM_TenMatchesAgainstTheComputer(benchmark::State& state) {
    double cpu = 0, least = 0;
    for (auto _ : state) {
        const auto run = runGame(state, matchesAgainstTheComputer(10));
        if (!run) break;
        cpu += run->cpuSeconds;
        least = least == 0 ? run->cpuSeconds : std::min(least, run->cpuSeconds);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["cpu_s"] = cpu / runs;
    state.counters["simulated_s_per_cpu_s"] = 10 * kMatchSeconds * runs / cpu;
    state.counters["best_simulated_s_per_cpu_s"] = 10 * kMatchSeconds / least;
}
BENCHMARK(BM_TenMatchesAgainstTheComputer)->Unit(benchmark::kMillisecond)->Iterations(5);

// Memory that a match leaves behind adds up over many: 200 matches in one process should
// peak no higher than 20 do, give or take what the allocator rounds.
void BM_PeakMemoryOf20And200MatchesInOneProcess(benchmark::State& state) {
    double peak20 = 0, peak200 = 0;
    for (auto _ : state) {
        const auto twenty = runGame(state, matchesAgainstTheComputer(20));
        if (!twenty) break;
        const auto twoHundred = runGame(state, matchesAgainstTheComputer(200));
        if (!twoHundred) break;
        peak20 = twenty->peakKiB / 1024.0;
        peak200 = twoHundred->peakKiB / 1024.0;
    }
    state.counters["peak_20_matches_MiB"] = peak20;
    state.counters["peak_200_matches_MiB"] = peak200;
    state.counters["growth_MiB"] = peak200 - peak20;
}
BENCHMARK(BM_PeakMemoryOf20And200MatchesInOneProcess)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
