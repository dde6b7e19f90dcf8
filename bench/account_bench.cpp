// Account requests: one login round trip against a local HTTPS server, and the frame of an
// account page while 20 requests are in flight (the transfers run beside the frame).
#include <benchmark/benchmark.h>

#include "account/login.h"
#include "account/account_world.h"  // tests/account

namespace {

using namespace std::chrono_literals;

// Each iteration starts one login and pumps frames until the machine records a new event, so the
// time covers the request, the reply and the frames that deliver it.
void BM_LoginRoundTrip(benchmark::State& state) {
    accounttest::AccountWorld world;
    world.load("AccountPage");
    world.frames(1);
    world.other.answer("/api/login", {200, R"({"code": 100, "token": "t", "data": {"phone": "0912"}})"});
    auto& login = world.component<json>("Login");
    login.ownaccount = "amy";
    login.owntime = "1700000000";
    login.md5 = "0cc175b9c0f1b6a831c399e269772661";
    for (auto _ : state) {
        // Read before Enter, so an event raised inside that call also ends the wait instead of
        // being missed.
        const std::size_t before = world.machine().eventCount();
        login.Enter();
        while (world.machine().eventCount() == before) world.engine.frame(1.0 / 60);
    }
    if (world.machine().lastEvent() != "Correct") state.SkipWithError("the login did not succeed");
}
// Wall time sets the iteration count, and the CPU time is the whole process's, so work on other
// threads is counted too.
BENCHMARK(BM_LoginRoundTrip)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

void BM_AccountPageFrame(benchmark::State& state) {
    accounttest::AccountWorld world(60s);
    world.load("AccountPage");
    world.frames(1);
    world.other.answer("/api/login", {.hang = true});
    // With 0 neither this loop nor the wait below runs, giving the bare frame; with 20, timing
    // starts once 20 requests are open together.
    for (int i = 0; i < state.range(0); ++i) world.component<json>("Login").Enter();
    while (world.http.inFlight() < static_cast<std::size_t>(state.range(0))) world.engine.frame(1.0 / 60);
    for (auto _ : state) world.engine.frame(1.0 / 60);
    state.counters["in_flight"] = static_cast<double>(world.http.inFlight());
}
BENCHMARK(BM_AccountPageFrame)->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace
