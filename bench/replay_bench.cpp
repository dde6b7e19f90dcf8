// Match replays: what recording costs a frame (the recorder's own time inside a whole
// seeded 480 s two-player match, measured in the same run), how large the match's replay
// file is, and how fast a replay plays headless; and how long the game takes to check a
// replay flooded with touches that never end.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/register_game.h"
#include "frontend/app_info.h"
#include "frontend/register.h"
#include "match/match_state.h"
#include "match/register.h"
#include "match/replay_player.h"
#include "match/replay_recorder.h"
#include "match_play.h"
#include "measured_run.h"
#include "platform/builtin_components.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "store/store_components.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr double kMatchSeconds = 480;
constexpr const char* kVersion = "bench";

[[noreturn]] void fail(const std::string& why) {
    std::fprintf(stderr, "replay benchmark: %s\n", why.c_str());
    std::exit(1);
}

struct Game {
    explicit Game(const std::filesystem::path& dir, std::uint32_t seed)
        : store(dir), engine(std::filesystem::path(TABLEFOOTBALL_SOURCE_DIR) / "scenes", seed) {
        platform::registerBuiltinComponents(engine.registry());
        Drovane::registerStoreComponents(engine.registry(), engine.inspector());
        Drovane::registerMatchComponents(engine.registry(), engine.inspector());
        Drovane::registerFrontendComponents(engine.registry(), engine.inspector());
        storeProvided = engine.services().provide(store);
    }
    Drovane::SettingsStore store;
    platform::Engine engine;
    platform::Services::Provision storeProvided;
};

// Plays the match with the recorder on and returns the replay it wrote.
std::filesystem::path recordMatch(const std::filesystem::path& dir, double& matchWall, double& recorderWall) {
    Game g(dir / "data", 1);
    benchsupport::presetTwoPlayers480s(g.store);
    Drovane::ReplayRecorder recorder(g.engine, g.store, dir / "replays", kVersion);
    // The recorder's own hook, timed inside the frames it records.
    auto record = std::move(g.engine.frameStarting);
    g.engine.frameStarting = [&] {
        const auto t0 = std::chrono::steady_clock::now();
        record();
        recorderWall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    };
    benchsupport::RandomPlayer player(1);
    const auto start = std::chrono::steady_clock::now();
    if (auto loaded = g.engine.loadSceneNow("Game"); !loaded) fail("the Game table does not load: " + loaded.error());
    long frames = 0;
    while (!Drovane::matchState().gameIsFinished && ++frames < static_cast<long>((kMatchSeconds + 30) / kFrame)) {
        player.beforeFrame(g.engine);
        g.engine.frame(kFrame);
    }
    matchWall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!Drovane::matchState().gameIsFinished) fail("the match did not end");
    g.engine.frameStarting = std::move(record);
    static_cast<void>(g.engine.loadSceneNow("Penalty"));  // ends the recorded session
    if (recorder.lastWritten().empty()) fail("no replay was written");
    return recorder.lastWritten();
}

void BM_RecordAndReplay480sMatch(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "tablefootball-bench-replay";
    double matchWall = 0, recorderWall = 0, replayWall = 0;
    std::uintmax_t bytes = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        const std::filesystem::path file = recordMatch(dir, matchWall, recorderWall);
        bytes = std::filesystem::file_size(file);

        std::ifstream in(file, std::ios::binary);
        auto decoded = platform::decodeRecording(std::string(std::istreambuf_iterator<char>(in), {}));
        if (!decoded) fail("the replay does not read: " + decoded.error());
        Game g(dir / "scratch", 1);
        Drovane::ReplayPlayer replay(g.engine, g.store, std::move(*decoded), kVersion);
        const auto start = std::chrono::steady_clock::now();
        if (auto started = replay.start(); !started) fail("the replay does not start: " + started.error());
        while (replay.step()) {
        }
        replayWall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!replay.verdict().reproduced) fail("the replay did not reproduce the match: " + replay.verdict().difference);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["recording_share_of_match_time_pct"] = 100 * recorderWall / matchWall;
    state.counters["recording_us_per_frame"] = 1e6 * recorderWall / (runs * kMatchSeconds / kFrame);
    state.counters["replay_file_bytes"] = static_cast<double>(bytes);
    state.counters["replay_simulated_s_per_wall_s"] = kMatchSeconds * runs / replayWall;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RecordAndReplay480sMatch)->Unit(benchmark::kMillisecond)->Iterations(2);

// A replay whose every frame begins 4 096 touches that never end (the most events a recorded
// frame holds), on a match against the computer, recorded as the game records: then the
// game itself checks it, headless, as `--replay FILE` does. No screen reports more than ten
// fingers, so all but the last ten of them are dropped as they come. The argument is the
// number of frames: a check that takes four times as long for four times the frames is linear.
constexpr int kFloodTouchesPerFrame = 4096;

std::filesystem::path recordTouchFlood(const std::filesystem::path& dir, int frames) {
    Drovane::SettingsStore store(dir / "data");
    platform::Engine engine(std::filesystem::path(TABLEFOOTBALL_SOURCE_DIR) / "scenes", 1);
    app::registerGame(engine);
    const auto storeProvided = engine.services().provide(store);
    Drovane::MatchSetup setup;
    setup.gameMode = 0;
    Drovane::writeMatchSetup(store, setup);
    Drovane::ReplayRecorder recorder(engine, store, dir / "replays", Drovane::versionText());
    if (auto loaded = engine.loadSceneNow("Game"); !loaded) fail("the Game table does not load: " + loaded.error());
    int id = 0;
    for (int frame = 0; frame < frames; ++frame) {
        for (int i = 0; i < kFloodTouchesPerFrame; ++i)
            engine.input().queueTouch(id++, {static_cast<float>(i % 1024), static_cast<float>(frame)},
                                      platform::TouchPhase::Began);
        engine.frame(kFrame);
    }
    static_cast<void>(engine.loadSceneNow("Penalty"));  // ends the recorded session
    if (recorder.lastWritten().empty()) fail("the touch flood left no replay");
    return recorder.lastWritten();
}

void BM_CheckATouchFloodReplay(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "tablefootball-bench-touch-flood";
    std::filesystem::remove_all(dir);
    platform::LogCapture quiet;
    const auto frames = static_cast<int>(state.range(0));
    const std::filesystem::path file = recordTouchFlood(dir, frames);
    double cpu = 0, wall = 0;
    for (auto _ : state) {
        std::string error;
        const auto run = benchsupport::runMeasured(
{TABLEFOOTBALL_GAME, "--headless", "--replay", file.string()}, {}, error);
        if (!run) {
            state.SkipWithError(("the flood's replay was not checked as reproduced: " + error).c_str());
            break;
        }
        cpu += run->cpuSeconds;
        wall += run->wallSeconds;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["check_cpu_s"] = cpu / runs;
    state.counters["check_wall_s"] = wall / runs;
    state.counters["check_cpu_ms_per_frame"] = 1e3 * cpu / runs / frames;
    state.counters["replay_file_MiB"] = static_cast<double>(std::filesystem::file_size(file)) / (1024 * 1024);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_CheckATouchFloodReplay)->ArgName("frames")->Arg(150)->Arg(600)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
