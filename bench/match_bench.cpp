// A whole 480 s match on the real Game table, headless, between two players with seeded
// random flicks or against the computer with nobody flicking for side one: how many simulated
// seconds run per CPU second, and how much of that the solver's own step takes in the same
// run (the engine's overhead is the rest). For comparison the
// match's own physics world is stepped alone: every change the match made to its solver
// (bodies, drags, line-ups, flicks) is kept on a tape and played into a fresh world, which
// must end exactly where the match's did; awake body-steps show that both moved as much.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "frontend/register.h"
#include "match/match_state.h"
#include "match/register.h"
#include "match_play.h"
#include "platform/builtin_components.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/physics/physics.h"
#include "platform/physics/solver_tape.h"
#include "store/settings_store.h"
#include "store/store_components.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr double kMatchSeconds = 480;

// The last "shoot power: " the game logged since the flick.
struct ShotPower {
    float value = 0;
    platform::LogSubscription sub{[this](std::string_view line) {
        constexpr std::string_view prefix = "shoot power: ";
        if (line.substr(0, prefix.size()) == prefix) value = std::stof(std::string(line.substr(prefix.size())));
    }};
};

// A benchmark that measures nothing must not pass for one that ran: say why and stop.
[[noreturn]] void fail(const std::string& why) {
    std::fprintf(stderr, "match benchmark: %s\n", why.c_str());
    std::exit(1);
}

enum class Sides { TwoPlayers, AgainstTheComputer };

void playAndStepAlone(benchmark::State& state, Sides sides) {
    const auto dir = std::filesystem::temp_directory_path() / "tablefootball-bench-match";
    double matchCpu = 0, bareCpu = 0, matchWall = 0, solverWall = 0;
    long flicksMade = 0, goals = 0, matchAwake = 0, bareAwake = 0;
    std::uint32_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dir);
        auto store = std::make_unique<Drovane::SettingsStore>(dir);
        if (sides == Sides::TwoPlayers) {
            benchsupport::presetTwoPlayers480s(*store);
        } else {
            Drovane::MatchSetup setup;
            setup.gameMode = 0;
            setup.gameTime = 2;  // 480 s
            Drovane::writeMatchSetup(*store, setup);
        }
        platform::SolverTape tape;  // outlasts the engine's scenes, which write to it as they go
        platform::Engine engine(std::filesystem::path(TABLEFOOTBALL_SOURCE_DIR) / "scenes", seed);
        platform::registerBuiltinComponents(engine.registry());
        Drovane::registerStoreComponents(engine.registry(), engine.inspector());
        Drovane::registerMatchComponents(engine.registry(), engine.inspector());
        Drovane::registerFrontendComponents(engine.registry(), engine.inspector());
        const auto storeProvided = engine.services().provide(*store);
        engine.sceneStarting = [&](platform::Scene& scene) { platform::Physics::of(scene).record(tape); };
        ShotPower power;
        benchsupport::RandomPlayer player(seed++);
        state.ResumeTiming();

        const double cpuStart = benchsupport::processCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        if (auto loaded = engine.loadSceneNow("Game"); !loaded) fail("the Game table does not load: " + loaded.error());
        engine.sceneStarting = nullptr;
        const std::uint64_t table = engine.scenesLoaded();
        long frames = 0;
        while (!Drovane::matchState().gameIsFinished && ++frames < static_cast<long>((kMatchSeconds + 30) / kFrame)) {
            platform::GameObject* released = sides == Sides::TwoPlayers ? player.beforeFrame(engine) : nullptr;
            power.value = 0;
            engine.frame(kFrame);
            if (released && power.value > 0) ++flicksMade;
        }
        matchWall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        matchCpu += benchsupport::processCpuSeconds() - cpuStart;

        state.PauseTiming();
        if (!Drovane::matchState().gameIsFinished) fail("the match did not end");
        if (engine.scenesLoaded() != table) fail("the table was left before its world could be compared");
        const platform::Physics::SolverWork& work = platform::Physics::of(*engine.scene()).solverWork();
        solverWall += work.stepSeconds;
        matchAwake += work.awakeBodySteps;
        goals += Drovane::matchState().playerGoals + Drovane::matchState().opponentGoals;
        // The match's world, stepped alone; the match's is still there to be compared with.
        platform::SolverTape::Replay bare(tape);
        const double bareStart = benchsupport::processCpuSeconds();
        while (bare.step()) {
        }
        bareCpu += benchsupport::processCpuSeconds() - bareStart;
        if (const std::string differs = tape.difference(bare); !differs.empty())
            fail("the match's world stepped alone did not end where the match's did: " + differs);
        bareAwake += bare.awakeBodySteps();
        state.ResumeTiming();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["simulated_s_per_cpu_s"] = kMatchSeconds * runs / matchCpu;
    state.counters["bare_world_simulated_s_per_cpu_s"] = kMatchSeconds * runs / bareCpu;
    // Match time over the solver's own step time in that match: 1 would be no engine at all.
    state.counters["match_over_solver_step"] = matchWall / solverWall;
    state.counters["match_over_bare_world"] = matchCpu / bareCpu;
    state.counters["awake_body_steps_match"] = static_cast<double>(matchAwake) / runs;
    state.counters["awake_body_steps_bare"] = static_cast<double>(bareAwake) / runs;
    if (sides == Sides::TwoPlayers) state.counters["flicks_per_match"] = static_cast<double>(flicksMade) / runs;
    state.counters["goals_per_match"] = static_cast<double>(goals) / runs;
    std::filesystem::remove_all(dir);
}
void BM_TwoPlayerMatch480s(benchmark::State& state) { playAndStepAlone(state, Sides::TwoPlayers); }
BENCHMARK(BM_TwoPlayerMatch480s)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MatchAgainstTheComputer480s(benchmark::State& state) { playAndStepAlone(state, Sides::AgainstTheComputer); }
BENCHMARK(BM_MatchAgainstTheComputer480s)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
