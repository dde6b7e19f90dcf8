/*
 * Gives test scripts the steps of an online match: create or join, start, then play to the end.
 * Two processes meet through a file: one writes the match code with "online create", the other
 * waits for it with "online join-file". A step that fails throws ExpectationFailed with the
 * command's name in front.
 */
#include "app/online_commands.h"

#include <chrono>
#include <fstream>
#include <thread>

#include "app/online_session.h"
#include "platform/headless/script.h"
#include "platform/core/recording.h"

namespace app {

namespace {

using platform::headless::ExpectationFailed;
using platform::headless::ScriptArgs;
using platform::headless::ScriptRunner;

constexpr double kDefaultStartWait = 60, kDefaultFileWait = 30, kDefaultFinish = 900;

// Takes steps of any result type, so create's code and the other steps' results go through one
// test. The message is the English one whatever language the game shows.
template <class T>
void check(const std::string& command, const OnlineSession::Step<T>& step) {
    if (!step) throw ExpectationFailed(command + ": " + step.error().english());
}

// Only a number from the script is clamped, to between 0 and the runner's longest wait; the
// fallback is returned as it is.
double secondsArg(const ScriptArgs& a, std::size_t i, double fallback) {
    return a.size() > i ? std::clamp(a.number(i), 0.0, ScriptRunner::kLongestWaitSeconds) : fallback;
}

// The first word of the file, once it is there (another process writes it), within `most` seconds.
std::string codeFromFile(const std::string& path, double most) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(most);
    while (true) {
        // Opened afresh on each round. A missing file and an empty one fail the read alike and are
        // tried again. The deadline is tested after the read, so even a wait of 0 seconds looks
        // once.
        std::ifstream in(path);
        std::string code;
        if (in >> code) return code;
        if (std::chrono::steady_clock::now() >= until) throw ExpectationFailed("online join-file: no code in " + path);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

}  // namespace

void addOnlineCommands(ScriptRunner& runner, OnlineSession& session) {
    // The handlers keep this pointer, so the session must still exist whenever one of the commands
    // runs.
    OnlineSession* s = &session;
    runner.add({"online create", "online create [CODE-FILE]", 0, 1, [s](ScriptRunner&, const ScriptArgs& a) {
                    const auto code = s->create();
                    check("online create", code);
                    if (a.size() > 0) {
                        // Written atomically because the other process may be polling this file
                        // and must not read half a code.
                        if (auto written = platform::writeFileAtomically(a.word(0), *code + "\n"); !written)
                            throw ExpectationFailed("online create: " + written.error());
                    }
                }});
    runner.add({"online join", "online join CODE", 1, 1, [s](ScriptRunner&, const ScriptArgs& a) {
                    check("online join", s->join(a.word(0)));
                }});
    runner.add({"online join-file", "online join-file CODE-FILE [SECONDS]", 1, 2,
                [s](ScriptRunner&, const ScriptArgs& a) {
                    check("online join-file", s->join(codeFromFile(a.word(0), secondsArg(a, 1, kDefaultFileWait))));
                }});
    runner.add({"online start", "online start [SECONDS]", 0, 1, [s](ScriptRunner&, const ScriptArgs& a) {
                    check("online start", s->start(secondsArg(a, 0, kDefaultStartWait)));
                }});
    runner.add({"online finish", "online finish [SECONDS]", 0, 1, [s](ScriptRunner& r, const ScriptArgs& a) {
                    const double most = secondsArg(a, 0, kDefaultFinish);
                    // The limit counts game time in frames, not the machine's clock: 900 seconds
                    // are 900 / kFrameSeconds frames, however fast they run.
                    for (double t = 0; t < most && !s->over(); t += ScriptRunner::kFrameSeconds) r.frames(1);
                    if (!s->over()) throw ExpectationFailed("online finish: the match is still on");
                    r.frames(1);
                }});
}

}  // namespace app
