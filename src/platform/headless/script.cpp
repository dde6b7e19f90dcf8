/*
 * Turns the text of a script into calls on the engine. The whole text is parsed against the
 * registered commands before the first one runs, so a misspelt command on the last line stops the
 * script with nothing done. Handlers report by throwing: ExpectationFailed ends the run with 1,
 * ScriptError with 2. Engine time is stepped in frames of one fixed length, whatever the wall
 * clock says. The helpers at the end find objects and compare values for the command files.
 */
#include "platform/headless/script.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include "platform/core/engine.h"
#include "platform/core/given_file.h"
#include "platform/core/log.h"
#include "platform/core/text_form.h"

namespace platform::headless {

// The word counts only if stod uses all of it: for "12px" it stops after 2 of 4 characters, and
// the word is refused. The limit also turns away infinity and NaN, since the comparison is false
// for both. What stod throws ends in the same message.
double ScriptArgs::number(std::size_t i) const {
    const std::string& w = word(i);
    try {
        std::size_t used = 0;
        double v = std::stod(w, &used);
        if (used == w.size() && std::fabs(v) <= kLargestNumber) return v;
    } catch (...) {
    }
    throw ScriptError("'" + w + "' is not a number from -1000000000 to 1000000000");
}

// "3.5" is refused because stol stops at the point. A long can be wider than an int, so the range
// is checked before the cast.
int ScriptArgs::integer(std::size_t i) const {
    const std::string& w = word(i);
    try {
        std::size_t used = 0;
        long v = std::stol(w, &used);
        if (used == w.size() && v >= INT32_MIN && v <= INT32_MAX) return static_cast<int>(v);
    } catch (...) {
    }
    throw ScriptError("'" + w + "' is not a whole number");
}

ScriptRunner::ScriptRunner(Engine& engine) : engine_(engine) {}

void ScriptRunner::add(ScriptCommand command) {
    // Copied first, so that the key does not depend on a command being moved from in the same
    // call. A name added again replaces the earlier command.
    std::string name = command.name;
    commands_.insert_or_assign(std::move(name), std::move(command));
}

void ScriptRunner::frames(int count) {
    for (int i = 0; i < count; ++i) engine_.frame(kFrameSeconds);
}

void ScriptRunner::seconds(double s) {
    // Written as a negated range so that NaN, for which both comparisons are false, is refused
    // too.
    if (!(s >= 0 && s <= kLongestWaitSeconds)) throw ScriptError("a wait is from 0 to 86400 seconds");
    // Rounds up, so that a wait is not cut short by part of a frame. Taking off 1e-6 absorbs
    // rounding in the division: a quotient of 60.0000000001 gives 60 frames, not 61.
    frames(static_cast<int>(std::ceil(s / kFrameSeconds - 1e-6)));
}

namespace {

struct Split {
    std::vector<std::string> words;
    std::vector<std::size_t> starts;  // where each word begins in the line
};

// `starts` runs parallel to `words`: "key  down" gives starts 0 and 5. parse() needs them to cut
// arguments from the line with their inner spacing intact.
Split split(const std::string& line) {
    Split out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i >= line.size()) break;
        std::size_t j = i;
        while (j < line.size() && !std::isspace(static_cast<unsigned char>(line[j]))) ++j;
        out.words.push_back(line.substr(i, j - i));
        out.starts.push_back(i);
        i = j;
    }
    return out;
}

// The line from `start` on, without trailing spaces.
std::string restOf(const std::string& line, std::size_t start) {
    std::size_t end = line.size();
    while (end > start && std::isspace(static_cast<unsigned char>(line[end - 1]))) --end;
    return line.substr(start, end - start);
}

}  // namespace

// Throws a ScriptError at the first bad line, naming the script, the line number and the text. The
// entries returned point into commands_, so the commands have to stay registered until the script
// has run.
std::vector<ScriptRunner::Parsed> ScriptRunner::parse(const std::string& text, const std::string& name) {
    std::vector<Parsed> out;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // getline leaves the carriage return of a Windows line ending, which would otherwise show
        // up in messages that quote the line.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        Split s = split(line);
        // A '#' makes a comment only at the start of the first word; later in a line it is
        // ordinary text.
        if (s.words.empty() || s.words[0][0] == '#') continue;
        const ScriptCommand* cmd = nullptr;
        std::size_t used = 0;
        // Names of two words are tried first: "key down space" finds "key down", and `used` = 2
        // leaves "space" as the argument. The first word alone is tried only if the pair is
        // unknown.
        if (s.words.size() >= 2) {
            auto it = commands_.find(s.words[0] + " " + s.words[1]);
            if (it != commands_.end()) cmd = &it->second, used = 2;
        }
        if (!cmd) {
            auto it = commands_.find(s.words[0]);
            if (it != commands_.end()) cmd = &it->second, used = 1;
        }
        auto where = name + ":" + std::to_string(number) + ": " + line;
        if (!cmd) throw ScriptError(where + ": unknown command");
        std::vector<std::string> words(s.words.begin() + static_cast<std::ptrdiff_t>(used), s.words.end());
        const std::vector<std::size_t> starts(s.starts.begin() + static_cast<std::ptrdiff_t>(used), s.starts.end());
        // For "expect-log Goal for red" with minArgs 1, the three words shrink to one, which is
        // then replaced by the line from "Goal" on. With no more words than minArgs there is
        // nothing to join.
        if (cmd->maxArgs == ScriptCommand::kRestOfLine && words.size() > cmd->minArgs && cmd->minArgs > 0) {
            // the last argument is the rest of the line
            words.resize(cmd->minArgs);
            words.back() = restOf(line, starts[cmd->minArgs - 1]);
        }
        bool countOk = words.size() >= cmd->minArgs &&
                       (cmd->maxArgs == ScriptCommand::kRestOfLine || words.size() <= cmd->maxArgs);
        if (!countOk) throw ScriptError(where + ": usage: " + cmd->usage);
        // The raw text behind each argument, made only for the arguments a command takes: a
        // copy per word of a long line would cost the square of its length.
        std::vector<std::string> rests;
        for (std::size_t i = 0; i < words.size(); ++i) rests.push_back(restOf(line, starts[i]));
        out.push_back({number, line, cmd, ScriptArgs(std::move(words), std::move(rests))});
    }
    return out;
}

// Finds the errors that parsing can find, without running a command, and returns the same 2 for
// them as runText.
int ScriptRunner::check(const std::string& text, const std::string& name, std::ostream& err) {
    try {
        parse(text, name);
    } catch (const ScriptError& e) {
        err << e.what() << "\n";
        return 2;
    }
    return 0;
}

int ScriptRunner::runText(const std::string& text, const std::string& name, std::ostream& err) {
    std::vector<Parsed> script;
    try {
        script = parse(text, name);
    } catch (const ScriptError& e) {
        err << e.what() << "\n";
        return 2;
    }
    for (const Parsed& p : script) {
        auto where = name + ":" + std::to_string(p.line) + ": " + p.text;
        try {
            p.command->run(*this, p.args);
            // Asked after each command. A quit ends the script as a success, and the lines after
            // it, checks included, are not run.
            if (engine().quitRequested()) {
                platform::log("quit: the game was asked to end; the script stops at line " + std::to_string(p.line));
                return 0;
            }
        } catch (const ExpectationFailed& e) {
            err << where << ": FAILED: " << e.what() << "\n";
            return 1;
        } catch (const ScriptError& e) {
            err << where << ": " << e.what() << "\n";
            return 2;
        }
    }
    return 0;
}

int ScriptRunner::runFile(const std::string& path, std::ostream& err) {
    std::error_code ec;
    // With an error code, is_directory does not throw for a path it cannot look up; it returns
    // false, and the read below reports the trouble.
    if (std::filesystem::is_directory(path, ec)) {
        err << path << ": is a folder, not a script\n";
        return 2;
    }
    Result<std::string> read = readGivenFile(path, kMostScriptBytes, "a script");
    if (!read) {
        err << path << ": cannot read the script: " << read.error() << "\n";
        return 2;
    }
    return runText(*read, path, err);
}

namespace {

std::string show(const InspectValue& v) {
    struct {
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(long long i) const { return std::to_string(i); }
        std::string operator()(double d) const { return textForm(d); }
        std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
    } visit;
    return std::visit(visit, v);
}

// Truth values become 1 and 0, so a flag can be compared with either spelling. `out` may be
// written even when the result is false, as for "12abc", so callers use it only on true.
bool parseNumber(const std::string& text, double& out) {
    if (text == "true") return out = 1, true;
    if (text == "false") return out = 0, true;
    try {
        std::size_t used = 0;
        out = std::stod(text, &used);
        return used == text.size();
    } catch (...) {
        return false;
    }
}

}  // namespace

GameObject& activeObjectNamed(ScriptRunner& runner, const std::string& nameOrPath) {
    Scene* scene = runner.engine().scene();
    if (!scene) throw ExpectationFailed("no scene is loaded");
    // A slash makes the name a path. What is found must be active as well, so commands that go
    // through here do not reach hidden objects.
    GameObject* o = nameOrPath.find('/') == std::string::npos ? scene->find(nameOrPath) : scene->findPath(nameOrPath);
    if (!o || !o->activeInHierarchy()) throw ExpectationFailed("no active object named \"" + nameOrPath + "\"");
    return *o;
}

void expectValue(const std::string& what, const InspectValue& found, const std::string& op, const std::string& wanted) {
    static const char* ops[] = {"==", "!=", "<", "<=", ">", ">="};
    bool known = false;
    for (const char* o : ops) known = known || op == o;
    // The operator is checked before the value's type, so an unknown one gives the same error for
    // texts and numbers.
    if (!known) throw ScriptError("unknown comparison '" + op + "' (use == != < <= > >=)");

    bool holds = false;
    if (const auto* s = std::get_if<std::string>(&found)) {
        if (op == "==") holds = *s == wanted;
        else if (op == "!=") holds = *s != wanted;
        else throw ScriptError(what + " is a text; compare it with == or !=");
    } else {
        double f = std::holds_alternative<bool>(found) ? (std::get<bool>(found) ? 1.0 : 0.0)
                   : std::holds_alternative<long long>(found) ? static_cast<double>(std::get<long long>(found))
                                                                : std::get<double>(found);
        double w = 0;
        if (!parseNumber(wanted, w)) throw ScriptError("'" + wanted + "' is not a number or boolean");
        // The tolerance grows with the wanted value but is at least 1e-4: for 500 it is 0.05. A
        // found 500.03 therefore equals 500, and "> 500" does not hold for it, because the strict
        // comparisons leave out values that count as equal.
        const double tol = 1e-4 * std::max(1.0, std::fabs(w));
        bool eq = std::fabs(f - w) <= tol;
        if (op == "==") holds = eq;
        else if (op == "!=") holds = !eq;
        else if (op == "<") holds = f < w && !eq;
        else if (op == "<=") holds = f < w || eq;
        else if (op == ">") holds = f > w && !eq;
        else holds = f > w || eq;
    }
    if (!holds) throw ExpectationFailed(what + " " + op + " " + wanted + " does not hold: found " + show(found));
}

}  // namespace platform::headless
