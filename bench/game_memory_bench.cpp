// The peak memory of the game itself over a one-minute match without a window: the game's
// executable is run headless on a scripted match, as a player's machine or a test would run
// it, in a process of its own (peak_memory.h). The benchmark process, with its own libraries
// and content, is not in the figure.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "peak_memory.h"

namespace {

namespace fs = std::filesystem;

void BM_PeakMemoryOfTheGameInAOneMinuteMatch(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / ("tablefootball-bench-game-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path script = dir / "match.script";
    std::ofstream(script) << "match-setup\nscene Game\nwait 60\n";
    double peakMiB = 0;
    for (auto _ : state) {
        std::string error;
        const auto peak = benchsupport::peakKiBOf(
            {TABLEFOOTBALL_GAME, "--headless", "--data-dir", (dir / "data").string(), "--script", script.string()}, {},
            error);
        if (!peak) {
            state.SkipWithError(error.c_str());
            break;
        }
        peakMiB = *peak / 1024.0;
    }
    fs::remove_all(dir);
    state.counters["peak_MiB"] = peakMiB;
}
BENCHMARK(BM_PeakMemoryOfTheGameInAOneMinuteMatch)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
