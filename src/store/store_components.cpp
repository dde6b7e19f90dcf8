#include "store/store_components.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/headless/script.h"
#include "platform/inspect.h"
#include "platform/registry.h"
#include "store/language_switch.h"
#include "store/settings_store.h"

namespace Drovane {

using platform::headless::ExpectationFailed;
using platform::headless::ScriptArgs;
using platform::headless::ScriptCommand;
using platform::headless::ScriptError;
using platform::headless::ScriptRunner;

void registerStoreComponents(platform::ComponentRegistry& registry, platform::Inspector& inspector) {
    registry.add<LanguageSwitch>("LanguageSwitch");
    inspector.add("LanguageSwitch.isChinese", &LanguageSwitch::isChinese);
}

namespace {

std::string describeEntry(const SettingsStore& store, const std::string& key) {
    auto it = store.entries().find(key);
    if (it == store.entries().end()) return "absent";
    if (auto* i = std::get_if<int>(&it->second)) return "int " + std::to_string(*i);
    return "text \"" + std::get<std::string>(it->second) + "\"";
}

}  // namespace

void addStoreCommands(ScriptRunner& runner, SettingsStore& store) {
    SettingsStore* s = &store;
    runner.add({"store int", "store int KEY VALUE", 2, 2,
                [s](ScriptRunner&, const ScriptArgs& a) { s->writeInt(a.word(0), a.integer(1)); }});
    runner.add({"store text", "store text KEY VALUE", 2, ScriptCommand::kRestOfLine,
                [s](ScriptRunner&, const ScriptArgs& a) { s->writeString(a.word(0), a.word(1)); }});
    runner.add({"store remove", "store remove KEY", 1, 1,
                [s](ScriptRunner&, const ScriptArgs& a) { s->remove(a.word(0)); }});
    runner.add({"expect-int", "expect-int KEY VALUE", 2, 2, [s](ScriptRunner&, const ScriptArgs& a) {
                    int wanted = a.integer(1);
                    auto it = s->entries().find(a.word(0));
                    const int* found = it == s->entries().end() ? nullptr : std::get_if<int>(&it->second);
                    if (!found || *found != wanted)
                        throw ExpectationFailed(a.word(0) + " should be int " + std::to_string(wanted) + ", is " +
                                                describeEntry(*s, a.word(0)));
                }});
    runner.add({"expect-text", "expect-text KEY VALUE", 2, ScriptCommand::kRestOfLine,
                [s](ScriptRunner&, const ScriptArgs& a) {
                    auto it = s->entries().find(a.word(0));
                    const std::string* found =
                        it == s->entries().end() ? nullptr : std::get_if<std::string>(&it->second);
                    if (!found || *found != a.word(1))
                        throw ExpectationFailed(a.word(0) + " should be text \"" + a.word(1) + "\", is " +
                                                describeEntry(*s, a.word(0)));
                }});
    runner.add({"expect-absent", "expect-absent KEY", 1, 1, [s](ScriptRunner&, const ScriptArgs& a) {
                    if (s->contains(a.word(0)))
                        throw ExpectationFailed(a.word(0) + " should be absent, is " + describeEntry(*s, a.word(0)));
                }});
    runner.add({"dump-store", "dump-store FILE", 1, ScriptCommand::kRestOfLine, [s](ScriptRunner&, const ScriptArgs& a) {
                    nlohmann::json out = nlohmann::json::object();
                    for (const auto& entry : s->entries())
                        std::visit([&out, &entry](auto& v) { out[entry.first] = v; }, entry.second);
                    std::ofstream file(a.word(0));
                    if (!file) throw ScriptError("cannot write " + a.word(0));
                    file << out.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
                }});
}

}  // namespace Drovane
