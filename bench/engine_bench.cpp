// Engine costs: one frame of a crowded scene, and the sequence machinery.
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "platform/core/object.h"

namespace {

// Small work for each object: angle grows by 90 for each second of deltaTime, so a frame of 1/60 s
// adds 1.5.
struct Spinner : platform::Component {
    float angle = 0;
    void update() override { angle += static_cast<float>(time().deltaTime) * 90.0f; }
};

void BM_FrameOf1000Objects(benchmark::State& state) {
    platform::Engine engine{"."};
    engine.registry().add<Spinner>("Spinner");
    auto scene = std::make_unique<platform::Scene>(engine, "Bench");
    for (int i = 0; i < 1000; ++i) scene->createObject("o" + std::to_string(i)).addComponent<Spinner>();
    platform::Scene& s = *scene;
    // Done before the loop, so waking the objects is not in the measured time.
    s.wakeAll();
    for (auto _ : state) {
        // The passes are called on the scene itself, so the engine's own frame and its clock are
        // left out of the figure.
        s.runStarts();
        s.runUpdates();
        s.runSequences();
        s.runLateUpdates();
        s.processDestroys();
    }
}
BENCHMARK(BM_FrameOf1000Objects);

platform::Sequence waiter() {
    co_await platform::nextFrame{};
    co_await platform::waitSeconds(0);
}

void BM_StartAndResume10000Sequences(benchmark::State& state) {
    platform::Engine engine{"."};
    platform::Scene scene(engine, "Bench");
    auto& holder = scene.createObject("holder").addComponent<Spinner>();
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) holder.startSequence(waiter());
        // Each round drains its 10000 sequences before the next one starts, so the number alive
        // does not grow from round to round.
        while (holder.runningSequences() > 0) {
            engine.frame(1.0 / 60);  // no scene on the engine: only the clock moves
            scene.runSequences();
        }
    }
}
BENCHMARK(BM_StartAndResume10000Sequences)->Unit(benchmark::kMillisecond);

}  // namespace
