/*
 * Captures, checks, restores and sums up a match table's state as JSON. startState() builds the
 * header when a table wakes. To play it, checkPlayable() must accept the header first;
 * restoreBeforeLoad() then sets the store, language and screen, and restoreOnWake() sets
 * class-wide fields, random source and clock once the table wakes. outcome() builds the same shape
 * for the recorded and the replayed run, so they can be compared member by member, with LogDigest
 * standing for the log lines.
 */
#include "match/replay_session.h"

#include <array>

#include "platform/core/class_state.h"
#include "platform/core/display.h"
#include "platform/core/engine.h"
#include "platform/core/text_form.h"
#include "store/language_switch.h"
#include "store/scene_ids.h"
#include "store/settings_store.h"

namespace Drovane {

namespace {

// Matched against the start of a line only. Adding a prefix changes the digest of sessions that
// logged such lines, so recordings made before would no longer agree.
constexpr std::array<std::string_view, 8> kHousekeeping = {"store:",  "scene:", "replay:", "screenshot:",
                                                            "audio:",  "online:", "window:", "fonts:"};

// FNV-1a: XOR the byte in, then multiply, with unsigned wrap modulo 2^64. The running hash is
// passed in, so calls can be chained.
std::uint64_t fnv(std::uint64_t h, std::string_view bytes) {
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// Numbers stay JSON numbers and texts stay strings, which is how restoreBeforeLoad() chooses
// between writeInt() and writeString().
nlohmann::json storeEntries(const SettingsStore& store) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, value] : store.entries()) {
        if (auto* i = std::get_if<int>(&value)) {
            out[key] = *i;
        } else {
            out[key] = std::get<std::string>(value);
        }
    }
    return out;
}

// A double is narrowed to float before it becomes text, so values that differ only beyond float
// precision compare as equal in the outcome.
std::string inspectedText(const platform::InspectValue& v) {
    return std::visit(
        [](const auto& x) -> std::string {
            using T = std::decay_t<decltype(x)>;
            // Truth values need their own branch, since std::to_string(true) would give "1".
            if constexpr (std::is_same_v<T, std::string>) return x;
            else if constexpr (std::is_same_v<T, bool>) return x ? "true" : "false";
            else if constexpr (std::is_same_v<T, double>) return platform::textForm(static_cast<float>(x));
            else return std::to_string(x);
        },
        v);
}

// A field that is missing or holds another type counts as 0.
long long inspectedInt(platform::Engine& engine, const std::string& name) {
    auto v = engine.inspector().read(name);
    auto* i = v ? std::get_if<long long>(&*v) : nullptr;
    return i ? *i : 0;
}

nlohmann::json jsonOf(const platform::InspectValue& v) {
    return std::visit([](const auto& x) { return nlohmann::json(x); }, v);
}

std::optional<platform::InspectValue> inspectValueOf(const nlohmann::json& j) {
    if (j.is_boolean()) return platform::InspectValue{j.get<bool>()};
    // Integers are tested before numbers in general, because is_number() is true for them too and
    // 3 would come back as a double. Null, arrays and objects give nullopt.
    if (j.is_number_integer()) return platform::InspectValue{j.get<long long>()};
    if (j.is_number()) return platform::InspectValue{j.get<double>()};
    if (j.is_string()) return platform::InspectValue{j.get<std::string>()};
    return std::nullopt;
}

// Every class-wide field that can be written back, as it stands.
nlohmann::json classWideState(platform::Engine& engine) {
    nlohmann::json out = nlohmann::json::object();
    for (const std::string& name : engine.inspector().writableNames())
        if (auto v = engine.inspector().read(name)) out[name] = jsonOf(*v);
    return out;
}

// A field that is missing or is not a truth value counts as false.
bool inspectedBool(platform::Engine& engine, const std::string& name) {
    auto v = engine.inspector().read(name);
    auto* b = v ? std::get_if<bool>(&*v) : nullptr;
    return b && *b;
}

}  // namespace

bool isMatchTable(std::string_view sceneId) { return sceneId == sceneIds::Game || sceneId == sceneIds::Penalty; }

// The callback captures this, so a digest must stay where it was built; both users hold theirs
// through a unique_ptr. sub_ is the last member, so it starts after the hash and count exist and
// ends before they go.
LogDigest::LogDigest()
    : sub_([this](std::string_view line) {
          for (std::string_view prefix : kHousekeeping)
              if (line.substr(0, prefix.size()) == prefix) return;
          // The line break is hashed too, so "ab" then "c" differs from "a" then "bc".
          hash_ = fnv(fnv(hash_, line), "\n");
          ++lines_;
      }) {}

nlohmann::json startState(platform::Engine& engine, const SettingsStore& store, const std::string& sceneId,
                          const std::string& version) {
    const platform::Time& t = engine.time();
    const platform::Vec2 screen = platform::screenSize(engine);
    // In nlohmann's braces, a list of pairs that each start with a string becomes an object, while
    // the two screen numbers become an array, the form checkPlayable() asks for.
    return {
        {"version", version},
        {"scene", sceneId},
        {"chinese", languageState().isChinese},
        {"screen", {screen.x, screen.y}},
        {"store", storeEntries(store)},
        {"random", engine.random().state()},
        {"classWide", classWideState(engine)},
        {"time",
         {{"time", t.time},
          {"unscaledTime", t.unscaledTime},
          {"timeScale", t.timeScale},
          {"fixedDeltaTime", t.fixedDeltaTime},
          {"targetFrameRate", t.targetFrameRate},
          {"frameCount", t.frameCount}}},
    };
}

// The tests run from the general to the particular, each making sure a member exists and has the
// right type before a later one reads it. The version must be equal, not merely compatible.
platform::Result<void> checkPlayable(const nlohmann::json& h, const std::string& version) {
    auto text = [&](const char* key) { return h.contains(key) && h[key].is_string(); };
    if (!text("version")) return platform::Failure("the replay does not say which version of the game made it");
    if (h["version"] != version)
        return platform::Failure("the replay was made by version " + h["version"].get<std::string>() +
                                 " of the game, this is " + version);
    if (!text("scene") || !isMatchTable(h["scene"].get<std::string>()))
        return platform::Failure("the replay is not of a match table");
    if (!text("random") || !h.contains("store") || !h["store"].is_object() || !h.contains("time") ||
        !h["time"].is_object() || !h.contains("screen") || !h["screen"].is_array() || h["screen"].size() != 2 ||
        !h.contains("chinese") || !h["chinese"].is_boolean() || !h.contains("outcome") || !h["outcome"].is_object())
        return platform::Failure("the replay's header is incomplete");
    for (const char* key : {"time", "unscaledTime", "timeScale", "fixedDeltaTime", "targetFrameRate", "frameCount"})
        if (!h["time"].contains(key) || !h["time"][key].is_number())
            return platform::Failure("the replay's clock is incomplete");
    // 1 and 16384 pass, 0 and 20000 do not. Negating the whole range test also refuses NaN, for
    // which both comparisons are false.
    for (const auto& v : h["screen"])
        if (!v.is_number() || !(v.get<double>() >= 1 && v.get<double>() <= 16384))
            return platform::Failure("the replay's screen size is out of range");
    // Reading the number at both widths shows whether it fits: 4294967297 narrows to 1, so the two
    // differ and the value is refused.
    for (const auto& [key, value] : h["store"].items())
        if (!value.is_string() && !(value.is_number_integer() && value.get<std::int64_t>() == value.get<int>()))
            return platform::Failure("the replay's stored value " + key + " is neither a text nor a 32-bit number");
    if (!h.contains("classWide") || !h["classWide"].is_object())
        return platform::Failure("the replay's header is incomplete");
    // This lets restoreOnWake() dereference inspectValueOf() without a test.
    for (const auto& [key, value] : h["classWide"].items())
        if (!inspectValueOf(value))
            return platform::Failure("the replay's class-wide value " + key + " is not a number, text or truth value");
    // The state is tried on a throwaway source, so a damaged text leaves the engine's own
    // untouched and restoreOnWake() need not check the result.
    platform::Random probe;
    if (!probe.setState(h["random"].get<std::string>()))
        return platform::Failure("the replay's random state is damaged");
    return {};
}

// Writes the recorded entries over the store but removes none, so a key the recording lacks stays
// and can make the final stores differ.
void restoreBeforeLoad(platform::Engine& engine, SettingsStore& store, const nlohmann::json& h) {
    for (const auto& [key, value] : h["store"].items()) {
        if (value.is_string()) {
            store.writeString(key, value.get<std::string>());
        } else {
            store.writeInt(key, value.get<int>());
        }
    }
    languageState().isChinese = h["chinese"].get<bool>();
    // A run without a display service skips the screen size.
    if (auto* display = engine.services().find<platform::Display>())
        display->screenSize = {h["screen"][0].get<float>(), h["screen"][1].get<float>()};
}

// The reset must precede the recorded values or it would wipe them. A value that does not fit
// returns at once, with the random source and clock not yet set; ReplayPlayer::start() passes that
// failure on.
platform::Result<void> restoreOnWake(platform::Engine& engine, const nlohmann::json& h) {
    // Whatever this run played before, the table starts from what the recorded one did.
    platform::resetClassWideState();
    // Set again after the reset, so the recorded language stands whatever the load or the reset
    // did to it.
    languageState().isChinese = h["chinese"].get<bool>();
    for (const auto& [name, value] : h["classWide"].items()) {
        // A field only the recording run had (a script runner's own) is not this game's.
        if (!engine.inspector().read(name)) continue;
        if (!engine.inspector().write(name, *inspectValueOf(value)))
            return platform::Failure("the replay's class-wide value " + name + " does not fit its field");
    }
    engine.random().setState(h["random"].get<std::string>());
    platform::Time& t = engine.time();
    const auto& c = h["time"];
    t.time = c["time"].get<double>();
    t.unscaledTime = c["unscaledTime"].get<double>();
    t.timeScale = c["timeScale"].get<double>();
    t.fixedDeltaTime = c["fixedDeltaTime"].get<double>();
    t.targetFrameRate = c["targetFrameRate"].get<int>();
    t.frameCount = c["frameCount"].get<std::uint64_t>();
    return {};
}

nlohmann::json outcome(platform::Engine& engine, const SettingsStore& store, const LogDigest& log) {
    nlohmann::json state = nlohmann::json::object();
    // Takes every inspected name, where the start state takes only the writable ones. A field that
    // cannot be read is entered as an empty text, so both runs still list it.
    for (const std::string& name : engine.inspector().names()) {
        auto v = engine.inspector().read(name);
        state[name] = v ? inspectedText(*v) : "";
    }
    return {
        {"score", {inspectedInt(engine, "GlobalGameManager.playerGoals"), inspectedInt(engine, "GlobalGameManager.opponentGoals")}},
        {"finished", inspectedBool(engine, "GlobalGameManager.gameIsFinished")},
        {"state", state},
        {"store", storeEntries(store)},
        {"log", log.value()},
    };
}

// [2, 1] gives "2 - 1"; an outcome without a two-element score array gives "?".
std::string scoreText(const nlohmann::json& o) {
    if (!o.contains("score") || !o["score"].is_array() || o["score"].size() != 2) return "?";
    return o["score"][0].dump() + " - " + o["score"][1].dump();
}

}  // namespace Drovane
