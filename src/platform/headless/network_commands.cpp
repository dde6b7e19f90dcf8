#include <chrono>
#include <thread>

#include "platform/headless/script.h"
#include "platform/net/http_client.h"

namespace platform::headless {

void addNetworkCommands(ScriptRunner& runner, HttpClient& client) {
    HttpClient* c = &client;
    // Headless frames run faster than the wall clock, so a request to a real service needs its
    // answer waited for; the client's own time-outs bound the wait.
    runner.add({"wait-answers", "wait-answers", 0, 0, [c](ScriptRunner& r, const ScriptArgs&) {
                    r.frames(1);
                    while (c->inFlight() > 0) {
                        std::this_thread::sleep_for(std::chrono::milliseconds(2));
                        r.frames(1);
                    }
                    r.frames(2);
                }});
}

}  // namespace platform::headless
