#include <benchmark/benchmark.h>

#include "content/library.h"

// Everything the game draws and plays is made at start-up; this is its cost.
static void makeLibrary(benchmark::State& state) {
    for (auto _ : state) {
        content::Library library = content::makeLibrary();
        benchmark::DoNotOptimize(library);
    }
}
BENCHMARK(makeLibrary)->Unit(benchmark::kMillisecond);
