#pragma once
// Scripted headless sessions: one command per line, run in order against the engine at a
// fixed frame. Blank lines and lines starting with '#' are ignored. Subsystems add their
// own commands (the store's, the pointer's) next to the engine's.
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/inspect.h"
#include "platform/core/log.h"

namespace platform {
class Engine;
class FakeDevice;
class GameObject;
class HttpClient;
}

namespace platform::headless {

// The script itself is wrong: unknown command, wrong arguments. The run exits 2.
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An expectation did not hold. The run exits 1.
struct ExpectationFailed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The words after a command's name, with the raw text behind them for texts with spaces.
class ScriptArgs {
public:
    ScriptArgs(std::vector<std::string> words, std::vector<std::string> rests)
        : words_(std::move(words)), rests_(std::move(rests)) {}
    std::size_t size() const { return words_.size(); }
    const std::string& word(std::size_t i) const { return words_.at(i); }
    // Everything from word i to the end of the line, spaces kept.
    const std::string& rest(std::size_t i) const { return rests_.at(i); }
    // Numbers are finite and within ±kLargestNumber, so that any of them fits a float.
    static constexpr double kLargestNumber = 1e9;
    double number(std::size_t i) const;
    int integer(std::size_t i) const;

private:
    std::vector<std::string> words_;
    std::vector<std::string> rests_;
};

class ScriptRunner;

struct ScriptCommand {
    std::string name;   // one or two words: "wait", "key down"
    std::string usage;  // for messages and the reference: "wait SECONDS"
    std::size_t minArgs = 0;
    std::size_t maxArgs = 0;  // kRestOfLine: the last argument takes the rest of the line
    std::function<void(ScriptRunner&, const ScriptArgs&)> run;
    static constexpr std::size_t kRestOfLine = static_cast<std::size_t>(-1);
};

class ScriptRunner {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    static constexpr double kLongestWaitSeconds = 86400;  // a day of game time
    // The longest script read: the longest kept in the project is a few KiB.
    static constexpr std::size_t kMostScriptBytes = 4 * 1024 * 1024;

    explicit ScriptRunner(Engine& engine);

    void add(ScriptCommand command);

    // Runs a script; returns the exit code (0 passed, 1 an expectation failed, 2 malformed)
    // and prints failures to err.
    int runFile(const std::string& path, std::ostream& err);
    int runText(const std::string& text, const std::string& name, std::ostream& err);
    // Reads a script without running it: 0 when every line is a known command with the right
    // number of arguments, else 2 with the message in err.
    int check(const std::string& text, const std::string& name, std::ostream& err);

    Engine& engine() { return engine_; }
    void frames(int count);
    void seconds(double s);  // from 0 to kLongestWaitSeconds, else ScriptError

    // The last kLogLinesKept log lines, numbered from the session's first, and the number
    // after the last matched expect-log.
    static constexpr std::size_t kLogLinesKept = 5000;
    const RecentLog& log() const { return log_; }
    std::size_t& logCursor() { return logCursor_; }

    // Where the last `mark` stood: the log lines and recorded plays before it.
    struct Mark {
        std::size_t logLines = 0;
        std::size_t plays = 0;
    };
    Mark& mark() { return mark_; }

private:
    Engine& engine_;
    RecentLog log_{kLogLinesKept};
    std::size_t logCursor_ = 0;
    Mark mark_;
    std::map<std::string, ScriptCommand> commands_;
    struct Parsed {
        int line;
        std::string text;
        const ScriptCommand* command;
        ScriptArgs args;
    };
    std::vector<Parsed> parse(const std::string& text, const std::string& name);
};

// The engine's own commands: scene, wait, frames, keys, tap, log and field expectations.
void addEngineCommands(ScriptRunner& runner);

// press/move/release in table coordinates (through the main camera), press-screen and
// move-screen in pixels, expect-position.
void addPointerCommands(ScriptRunner& runner);

// set-clock, advance-clock, set-timezone, set-reachability, set-device-id on the fake device of headless
// runs, and its inspected fields Device.localTime and Device.reachability.
void addDeviceCommands(ScriptRunner& runner, FakeDevice& device);

// wait-answers: frames until no account-service request is in flight.
void addNetworkCommands(ScriptRunner& runner, HttpClient& client);

// Objects: expect-shown, expect-interactable, expect-active, expect-drawn, expect-texture,
// expect-scale, expect-rotation, place, set-velocity; and mark, expect-heard (sounds from the
// AudioRecorder service), expect-no-log.
void addObjectCommands(ScriptRunner& runner);

// Text fields and flow machines: type, clear-text, send-event, expect-flow-var,
// expect-flow-global, expect-flow-event, expect-flow-state.
void addFlowCommands(ScriptRunner& runner);

// The active object of that name, or at that path of names ("Canvas/AccountRow/Field") where a
// name is used more than once. Throws ExpectationFailed when there is none.
GameObject& activeObjectNamed(ScriptRunner& runner, const std::string& nameOrPath);

// Compares a found value with a wanted one by OP (== != < <= > >=); numbers within a small
// tolerance, booleans as true/false or 1/0. Throws ExpectationFailed naming `what`.
void expectValue(const std::string& what, const InspectValue& found, const std::string& op, const std::string& wanted);

}  // namespace platform::headless
