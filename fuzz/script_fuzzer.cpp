// A script as the runner reads it, with every command of the engine, and each of its words
// read as a number and a whole number, as the commands read their arguments.
#include <cstdint>
#include <sstream>
#include <string>

#include "platform/core/engine.h"
#include "platform/headless/script.h"

using platform::headless::ScriptArgs;
using platform::headless::ScriptError;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static platform::headless::ScriptRunner* runner = [] {
        auto* engine = new platform::Engine(std::filesystem::path(TABLEFOOTBALL_SOURCE_DIR) / "scenes", 1);
        auto* r = new platform::headless::ScriptRunner(*engine);
        platform::headless::addEngineCommands(*r);
        platform::headless::addPointerCommands(*r);
        platform::headless::addObjectCommands(*r);
        return r;
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::ostringstream err;
    runner->check(text, "fuzz.script", err);

    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; words.size() < 64 && in >> w;) words.push_back(w);  // each refusal is a throw: slow
    const ScriptArgs args(words, words);
    for (std::size_t i = 0; i < args.size(); ++i) {
        try {
            args.number(i);
        } catch (const ScriptError&) {
        }
        try {
            args.integer(i);
        } catch (const ScriptError&) {
        }
    }
    return 0;
}
