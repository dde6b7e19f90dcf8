// The settings store: a screen's worth of writes and the flush that saves them.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "store/settings_store.h"

namespace {

void BM_100WritesAndAFlush(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / "tablefootball-bench-store";
    std::filesystem::remove_all(dir);
    {
        Drovane::SettingsStore store(dir);
        int round = 0;
        for (auto _ : state) {
            for (int i = 0; i < 100; ++i) store.writeInt("TournamentTeams" + std::to_string(i), round + i);
            store.flush();
            ++round;
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_100WritesAndAFlush)->Unit(benchmark::kMillisecond);

}  // namespace
