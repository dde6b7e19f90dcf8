/*
 * Adds commands to a script runner that change, check and dump the settings store, and one that
 * saves a screenshot. Each entry pairs a name, a usage text and argument limits with a lambda that
 * does the work. Malformed set-up words and an unwritable dump file throw ScriptError, while a
 * check that does not hold throws ExpectationFailed. The lambdas keep a pointer or reference to
 * the store or the screenshots, so both have to live as long as the runner can call them.
 */
#include "app/script_commands.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/draw/screenshot.h"
#include "platform/headless/script.h"
#include "store/match_setup.h"
#include "store/settings_store.h"

namespace app {

using platform::headless::ExpectationFailed;
using platform::headless::ScriptArgs;
using platform::headless::ScriptCommand;
using platform::headless::ScriptError;
using platform::headless::ScriptRunner;

namespace {

// Names the type along with the value, so a failed expectation can tell int 3 from text "3".
// Whatever is not an int is read as a string; a third type in the entries would make std::get
// throw here.
std::string describeEntry(const Drovane::SettingsStore& store, const std::string& key) {
    auto it = store.entries().find(key);
    if (it == store.entries().end()) return "absent";
    if (auto* i = std::get_if<int>(&it->second)) return "int " + std::to_string(*i);
    return "text \"" + std::get<std::string>(it->second) + "\"";
}

// "match-setup GameTime=2 Player2Flag=4": the default set-up with those keys changed.
Drovane::MatchSetup parseMatchSetup(const ScriptArgs& a) {
    Drovane::MatchSetup setup;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::string& w = a.word(i);
        const auto eq = w.find('=');
        // Without an "=", eq is npos and the key is the whole word. The check below has to reject
        // that before eq + 1 is used as an offset, since npos + 1 wraps to 0.
        const std::string_view key = std::string_view(w).substr(0, eq);
        const auto* field = std::find_if(Drovane::MatchSetup::kFields.begin(), Drovane::MatchSetup::kFields.end(),
                                         [&](const auto& f) { return f.first == key; });
        if (eq == std::string::npos || field == Drovane::MatchSetup::kFields.end())
            throw ScriptError("match-setup: \"" + w + "\" is not KEY=VALUE with a set-up key such as GameTime=2");
        int value = 0;
        const char* end = w.data() + w.size();
        auto [at, ec] = std::from_chars(w.data() + eq + 1, end, value);
        // The number has to reach the end of the word: "GameTime=2x" stops at the x and is
        // refused, as are an empty value, "+2" and a number too large for int. "-2" passes,
        // because no range is checked here.
        if (ec != std::errc() || at != end || eq + 1 == w.size())
            throw ScriptError("match-setup: the value of " + std::string(key) + " is not a whole number");
        // The field table holds pointers to members, so the key found above also says where to
        // store the value. A key given twice keeps its last value.
        setup.*(field->second) = value;
    }
    return setup;
}

}  // namespace

void addStoreCommands(ScriptRunner& runner, Drovane::SettingsStore& store) {
    Drovane::SettingsStore* s = &store;
    // At most as many words as there are set-up fields, enough to give each key once. With no
    // words the plain defaults are written.
    runner.add({"match-setup", "match-setup [KEY=VALUE ...]", 0, Drovane::MatchSetup::kFields.size(),
                [s](ScriptRunner&, const ScriptArgs& a) { Drovane::writeMatchSetup(*s, parseMatchSetup(a)); }});
    runner.add({"store int", "store int KEY VALUE", 2, 2,
                [s](ScriptRunner&, const ScriptArgs& a) { s->writeInt(a.word(0), a.integer(1)); }});
    runner.add({"store text", "store text KEY VALUE", 2, ScriptCommand::kRestOfLine,
                [s](ScriptRunner&, const ScriptArgs& a) { s->writeString(a.word(0), a.word(1)); }});
    runner.add({"store remove", "store remove KEY", 1, 1,
                [s](ScriptRunner&, const ScriptArgs& a) { s->remove(a.word(0)); }});
    runner.add({"expect-int", "expect-int KEY VALUE", 2, 2, [s](ScriptRunner&, const ScriptArgs& a) {
                    int wanted = a.integer(1);
                    auto it = s->entries().find(a.word(0));
                    // Null both for a missing key and for an entry that holds text, so a stored
                    // text "3" does not satisfy "expect-int KEY 3".
                    const int* found = it == s->entries().end() ? nullptr : std::get_if<int>(&it->second);
                    if (!found || *found != wanted)
                        throw ExpectationFailed(a.word(0) + " should be int " + std::to_string(wanted) + ", is " +
                                                describeEntry(*s, a.word(0)));
                }});
    runner.add({"expect-text", "expect-text KEY VALUE", 2, ScriptCommand::kRestOfLine,
                [s](ScriptRunner&, const ScriptArgs& a) {
                    auto it = s->entries().find(a.word(0));
                    // The type counts here too: an entry holding int 3 is not the text "3".
                    const std::string* found =
                        it == s->entries().end() ? nullptr : std::get_if<std::string>(&it->second);
                    if (!found || *found != a.word(1))
                        throw ExpectationFailed(a.word(0) + " should be text \"" + a.word(1) + "\", is " +
                                                describeEntry(*s, a.word(0)));
                }});
    runner.add({"expect-absent", "expect-absent KEY", 1, 1, [s](ScriptRunner&, const ScriptArgs& a) {
                    // An entry of either type counts as present, whatever its value.
                    if (s->contains(a.word(0)))
                        throw ExpectationFailed(a.word(0) + " should be absent, is " + describeEntry(*s, a.word(0)));
                }});
    runner.add({"dump-store", "dump-store FILE", 1, ScriptCommand::kRestOfLine, [s](ScriptRunner&, const ScriptArgs& a) {
                    // Starts as an object so that an empty store is written as {} and not as null.
                    nlohmann::json out = nlohmann::json::object();
                    // Visiting the variant keeps each type in the JSON: ints become numbers and
                    // texts become strings.
                    for (const auto& entry : s->entries())
                        std::visit([&out, &entry](auto& v) { out[entry.first] = v; }, entry.second);
                    std::ofstream file(a.word(0));
                    if (!file) throw ScriptError("cannot write " + a.word(0));
                    // With the replace handler, bytes that are not valid UTF-8 come out as
                    // replacement characters; the default handler would throw.
                    file << out.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
                }});
}


void addScreenshotCommand(ScriptRunner& runner, platform::draw::Screenshots& shots) {
    runner.add({"screenshot", "screenshot FILE", 1, ScriptCommand::kRestOfLine,
                [&shots](ScriptRunner& r, const ScriptArgs& a) {
                    // A picture that cannot be saved counts as a failed expectation, not as a
                    // script error.
                    if (auto saved = shots.save(r.engine(), a.rest(0)); !saved)
                        throw ExpectationFailed("screenshot: " + saved.error());
                }});
}

}  // namespace app
