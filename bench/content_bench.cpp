#include <benchmark/benchmark.h>

#include "content/library.h"

// Every picture and clip the game can draw and play, made one after another: what making
// them all at start-up would cost.
static void makeLibrary(benchmark::State& state) {
    for (auto _ : state) {
        content::Library library;
        for (const std::string& name : library.imageNames()) benchmark::DoNotOptimize(library.image(name));
        for (const std::string& name : library.clipNames()) benchmark::DoNotOptimize(library.clip(name));
    }
}
BENCHMARK(makeLibrary)->Unit(benchmark::kMillisecond);
