/*
 * Turns a flow machine's JSON into a FlowDefinition, checking it against the scene so that a
 * misspelt state, variable, object or field is reported at load time. loadFlowFile reads the file
 * and passes its text to loadFlowText, which parses it and has a Reader fill the definition.
 * Variables and globals are read before the states, because actions are checked against them. The
 * first mistake throws a FlowError, which loadFlowText turns into a Failure, so a half-read
 * definition is never handed out.
 */
#include "platform/flow/flow_definition.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/flow/flow_text.h"
#include "platform/scene_files/scene_json.h"

namespace platform {

namespace {

using nlohmann::json;

// A type of its own, so that loadFlowText catches just the mistakes Reader reports and lets other
// exceptions through.
struct FlowError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One kind of action. Its key both names the action and holds the main argument, as in {"copy":
// "a", "to": "b"}, where "to" is the only other key allowed.
struct Verb {
    const char* key;
    FlowAction::Kind kind;
    std::set<std::string> allowed;  // the other keys the action may have
};

// Built on the first call and kept, so readAction may hold a pointer into it. A new verb needs an
// entry here, a case in readAction and its name in the message there.
const std::vector<Verb>& verbs() {
    using K = FlowAction::Kind;
    static const std::vector<Verb> list{
        {"set", K::Set, {"value"}},
        {"copy", K::Copy, {"to"}},
        {"readText", K::ReadText, {"to"}},
        {"textToField", K::TextToField, {"object", "component", "field"}},
        {"setField", K::SetField, {"object", "component", "value", "from"}},
        {"getField", K::GetField, {"object", "component", "to"}},
        {"call", K::Call, {"object", "component", "argument"}},
        {"show", K::Show, {}},
        {"hide", K::Hide, {}},
        {"showVar", K::ShowVar, {"text"}},
        {"loadScene", K::LoadScene, {}},
        {"wait", K::Wait, {}},
        {"send", K::Send, {}},
        {"sendIf", K::SendIf, {"var", "equals", "notEquals"}},
        {"format", K::Format, {"to"}},
    };
    return list;
}

// Worded to fit inside the messages, as in "takes a whole number" or "holds a text, not a number".
const char* kindName(FieldKind k) {
    switch (k) {
        case FieldKind::Bool: return "true or false";
        case FieldKind::Int: return "a whole number";
        case FieldKind::Float: return "a number";
        case FieldKind::Text: return "a text";
        case FieldKind::None:
        case FieldKind::Other: break;
    }
    return "a value";
}

FieldKind kindOf(const FlowValue& v) {
    if (std::holds_alternative<bool>(v)) return FieldKind::Bool;
    if (std::holds_alternative<int>(v)) return FieldKind::Int;
    if (std::holds_alternative<float>(v)) return FieldKind::Float;
    // A FlowValue that is none of the three above is taken to be a text, the fourth kind valueOf
    // makes.
    return FieldKind::Text;
}

// A JSON value as a variable's value: true/false, whole numbers, numbers, texts.
std::optional<FlowValue> valueOf(const json& j) {
    if (j.is_boolean()) return FlowValue{j.get<bool>()};
    // Must come before is_number, which is true for whole numbers as well: 3 becomes an int, 3.0 a
    // float.
    if (j.is_number_integer()) {
        auto n = j.get<long long>();
        // Refused rather than cut down to fit: 3000000000 gives no value, and the caller reports
        // it.
        if (n < INT32_MIN || n > INT32_MAX) return std::nullopt;
        return FlowValue{static_cast<int>(n)};
    }
    if (j.is_number()) return FlowValue{j.get<float>()};
    if (j.is_string()) return FlowValue{j.get<std::string>()};
    return std::nullopt;
}

// Reads one document into the definition it was given. state_ and action_ remember the place
// reached, purely for the messages.
class Reader {
public:
    Reader(Scene& scene, FlowDefinition& def) : scene_(scene), def_(def) {}

    // Puts the place before the message, as in "door.flow.json: state 'Open': action 2 (wait):
    // ...". It never returns, so callers use a pointer or optional straight after their check.
    [[noreturn]] void fail(const std::string& what) const {
        std::string where = def_.file;
        if (!state_.empty()) where += ": state '" + state_ + "'";
        if (!action_.empty()) where += ": " + action_;
        throw FlowError(where + ": " + what);
    }

    void read(const json& doc) {
        if (!doc.is_object()) fail("a flow machine must be a JSON object");
        // Unknown keys are errors at every level, so a slip such as "variable" for "variables" is
        // reported instead of silently ignored.
        for (auto& [key, value] : doc.items())
            if (key != "variables" && key != "globals" && key != "start" && key != "states")
                fail("unknown entry '" + key + "'");
        readVariables(doc, "variables", def_.variables);
        readVariables(doc, "globals", def_.globals);
        // declared() looks among the variables first, so a shared name would hide the global.
        for (auto& [name, v] : def_.variables)
            if (def_.globals.count(name)) fail("'" + name + "' is both a variable and a global");
        if (!doc.contains("states") || !doc["states"].is_object() || doc["states"].empty())
            fail("a flow machine needs \"states\", an object of states by name");
        if (!doc.contains("start") || !doc["start"].is_string()) fail("a flow machine needs \"start\", the first state");
        def_.start = doc["start"].get<std::string>();
        if (!doc["states"].contains(def_.start)) fail("no state '" + def_.start + "' to start in");
        for (auto& [name, state] : doc["states"].items()) {
            // Set before the state is read, so that a failure inside it names the state.
            state_ = name;
            def_.states[name] = readState(doc["states"], state);
        }
    }

private:
    Scene& scene_;
    FlowDefinition& def_;
    std::string state_;
    std::string action_;

    // The first value also fixes the variable's kind for later checks: 0 declares a whole number,
    // 0.0 a number. A missing section is fine and leaves the map empty.
    void readVariables(const json& doc, const char* key, std::map<std::string, FlowValue, std::less<>>& out) {
        if (!doc.contains(key)) return;
        if (!doc[key].is_object()) fail(std::string("\"") + key + "\" must be an object of names and first values");
        for (auto& [name, value] : doc[key].items()) {
            auto v = valueOf(value);
            if (!v) fail("variable '" + name + "': expected true or false, a number or a text");
            out[name] = *v;
        }
    }

    // Takes all the states besides its own, because a transition may lead to one that has not been
    // read yet.
    FlowState readState(const json& states, const json& j) {
        FlowState s;
        if (!j.is_object()) fail("a state must be an object");
        for (auto& [key, value] : j.items())
            if (key != "actions" && key != "transitions") fail("unknown entry '" + key + "'");
        if (j.contains("transitions")) {
            if (!j["transitions"].is_object()) fail("\"transitions\" must map event names to states");
            for (auto& [event, target] : j["transitions"].items()) {
                if (event.empty()) fail("a transition needs an event name");
                if (!target.is_string() || !states.contains(target.get<std::string>()))
                    fail("event '" + event + "' leads to no state of this machine");
                s.transitions[event] = target.get<std::string>();
            }
        }
        if (j.contains("actions")) {
            if (!j["actions"].is_array()) fail("\"actions\" must be a list");
            int index = 0;
            for (const json& a : j["actions"]) {
                ++index;
                s.actions.push_back(readAction(a, index));
            }
            // Without this, a mistake at the start of the next state would be blamed on this
            // state's last action.
            action_.clear();
        }
        return s;
    }

    // Finds the action's verb, refuses keys that verb does not take, then checks its arguments
    // against the variables and the scene. Objects and components are looked up here and stored as
    // pointers into the scene, so the action does not own them.
    FlowAction readAction(const json& j, int index) {
        action_ = "action " + std::to_string(index);
        if (!j.is_object()) fail("an action must be an object");
        const Verb* verb = nullptr;
        // Goes through the whole list even after a match, to catch an action with two verbs, such
        // as one with both "set" and "copy".
        for (const Verb& v : verbs())
            if (j.contains(v.key)) {
                if (verb) fail(std::string("one action cannot both '") + verb->key + "' and '" + v.key + "'");
                verb = &v;
            }
        if (!verb) fail("no action named (set, copy, readText, textToField, setField, getField, call, show, hide, "
                        "showVar, loadScene, wait, send, sendIf, format)");
        // From here on messages name the verb too: "action 2" becomes "action 2 (wait)", which is
        // also kept as the action's label.
        action_ += std::string(" (") + verb->key + ")";
        for (auto& [key, value] : j.items())
            if (key != verb->key && !verb->allowed.count(key)) fail("unknown entry '" + key + "'");

        FlowAction a;
        a.kind = verb->kind;
        a.label = action_;
        const json& arg = j[verb->key];
        using K = FlowAction::Kind;
        switch (a.kind) {
            case K::Set: {
                a.var = variable(arg);
                a.value = value(j, "value");
                requireAssignable(kindOf(*a.value), a.var);
                break;
            }
            case K::Copy: {
                a.from = variable(arg);
                a.var = variable(need(j, "to"));
                // Compares the kinds of the two declared first values, the only ones known at load
                // time.
                requireAssignable(kindOf(declared(a.from)), a.var);
                break;
            }
            case K::ReadText: {
                a.object = textWidget(arg);
                a.var = variable(need(j, "to"));
                requireAssignable(FieldKind::Text, a.var);
                break;
            }
            case K::TextToField: {
                a.object = textWidget(arg);
                a.component = component(j);
                a.name = text(need(j, "field"), "a field name");
                // Stricter than SetField: only a field that is itself a text will do.
                if (fieldKind(*a.component, a.name) != FieldKind::Text)
                    fail(a.component->typeName() + " has no text field '" + a.name + "'");
                break;
            }
            case K::SetField: {
                a.component = component(j);
                a.name = text(arg, "a field name");
                FieldKind k = valueField(*a.component, a.name);
                // True when both are there or neither is, so exactly one must be given. SendIf
                // uses the same test.
                if (j.contains("value") == j.contains("from")) fail("give either \"value\" or \"from\"");
                if (j.contains("value")) {
                    a.value = value(j, "value");
                    // Only tests that the value can be converted; a.value keeps the kind it was
                    // written in.
                    if (!convertValue(*a.value, k)) fail("field '" + a.name + "' takes " + kindName(k));
                } else {
                    a.from = variable(j["from"]);
                }
                break;
            }
            case K::GetField: {
                a.component = component(j);
                a.name = text(arg, "a field name");
                a.var = variable(need(j, "to"));
                requireAssignable(valueField(*a.component, a.name), a.var);
                break;
            }
            case K::Call: {
                a.name = text(arg, "an operation name");
                a.object = object(need(j, "object"));
                if (j.contains("argument")) {
                    if (!j["argument"].is_string()) fail("\"argument\": expected a text");
                    a.argument = j["argument"].get<std::string>();
                }
                // With a component named, that one must offer the operation. Without one, it is
                // enough that some component of the object does, and a.component stays unset.
                if (j.contains("component")) {
                    a.component = component(j);
                    if (!a.component->offers(a.name)) fail(a.component->typeName() + " has no operation '" + a.name + "'");
                } else {
                    bool found = false;
                    for (auto& c : a.object->components()) found = found || c->offers(a.name);
                    if (!found) fail("'" + j["object"].get<std::string>() + "' has no operation '" + a.name + "'");
                }
                break;
            }
            case K::Show:
            case K::Hide: a.object = object(arg); break;
            case K::ShowVar: {
                a.from = variable(arg);
                a.object = textWidget(need(j, "text"));
                break;
            }
            case K::LoadScene: {
                a.name = text(arg, "a scene id");
                std::error_code ec;
                // Given an error code, exists returns false on a file system error instead of
                // throwing, so that too is reported as a missing scene.
                if (!std::filesystem::exists(scene_.engine().scenesDir() / (a.name + ".scene.json"), ec))
                    fail("no scene '" + a.name + "'");
                break;
            }
            case K::Wait: {
                // The number test comes first because get<double> on a text would throw the JSON
                // library's own exception, which loadFlowText does not catch as a FlowError.
                if (!arg.is_number() || arg.get<double>() < 0 || arg.get<double>() > 3600)
                    fail("expected the seconds to wait (0 to 3600)");
                a.seconds = arg.get<double>();
                break;
            }
            case K::Send: a.name = event(arg); break;
            case K::SendIf: {
                a.name = event(arg);
                a.var = variable(need(j, "var"));
                if (j.contains("equals") == j.contains("notEquals")) fail("give either \"equals\" or \"notEquals\"");
                a.negate = j.contains("notEquals");
                a.value = value(j, a.negate ? "notEquals" : "equals");
                // The kinds must be the same, with no step from whole number to number: a variable
                // declared as 1.0 can be compared with 2.0 but not with 2.
                if (kindOf(*a.value) != kindOf(declared(a.var))) fail("'" + a.var + "' is never equal to that value");
                break;
            }
            case K::Format: {
                a.name = text(arg, "a text");
                a.var = variable(need(j, "to"));
                requireAssignable(FieldKind::Text, a.var);
                // The names in the text are checked against the declared variables and globals
                // now, so an unknown one fails the load.
                const auto named = formatNames(a.name, [this](const std::string& n) { return isDeclared(n); });
                if (!named) fail(named.error());
                break;
            }
        }
        return a;
    }

    // Fetches a key the action cannot do without. The result refers into the document, so it is
    // good only while that is alive.
    const json& need(const json& j, const char* key) {
        if (!j.contains(key)) fail(std::string("needs \"") + key + "\"");
        return j[key];
    }
    // Empty texts are refused as well, so names, paths and events read through here have at least
    // one character.
    std::string text(const json& j, const char* what) {
        if (!j.is_string() || j.get<std::string>().empty()) fail(std::string("expected ") + what);
        return j.get<std::string>();
    }
    std::string event(const json& j) { return text(j, "an event name"); }
    FlowValue value(const json& j, const char* key) {
        auto v = valueOf(need(j, key));
        if (!v) fail(std::string("\"") + key + "\": expected true or false, a number or a text");
        return *v;
    }
    bool isDeclared(const std::string& name) const { return def_.variables.count(name) || def_.globals.count(name); }
    // The name must be declared already, as the lookup among the globals is not checked.
    // variable() makes sure of that for the names actions use.
    const FlowValue& declared(const std::string& name) const {
        auto it = def_.variables.find(name);
        return it != def_.variables.end() ? it->second : def_.globals.find(name)->second;
    }
    std::string variable(const json& j) {
        std::string name = text(j, "a variable name");
        if (!isDeclared(name)) fail("no variable or global '" + name + "' is declared");
        return name;
    }
    // Any kind may go into a text variable, and a whole number into a number one. Otherwise the
    // kinds must match: a number into a whole number is refused, and so is true or false into a
    // number.
    void requireAssignable(FieldKind from, const std::string& var) {
        FieldKind to = kindOf(declared(var));
        bool ok = from == to || to == FieldKind::Text || (to == FieldKind::Float && from == FieldKind::Int);
        if (!ok) fail("'" + var + "' holds " + kindName(to) + ", not " + kindName(from));
    }
    GameObject* object(const json& j) {
        std::string path = text(j, "an object path");
        GameObject* o = scene_.findPath(path);
        if (!o) fail("no object '" + path + "'");
        return o;
    }
    Component* component(const json& j) {
        GameObject* o = object(need(j, "object"));
        std::string type = text(need(j, "component"), "a component class");
        // Compares the exact class name and takes the first match, so of two components of one
        // class on an object the earlier is used.
        for (auto& c : o->components())
            if (c->typeName() == type) return c.get();
        fail("'" + j["object"].get<std::string>() + "' has no " + type);
    }
    // Tells two mistakes apart: a field that does not exist, and one whose type a flow value
    // cannot hold.
    FieldKind valueField(Component& c, const std::string& field) {
        FieldKind k = fieldKind(c, field);
        if (k == FieldKind::None) fail(c.typeName() + " has no field '" + field + "'");
        if (k == FieldKind::Other) fail(c.typeName() + "." + field + " is not a true/false, number or text field");
        return k;
    }
    // The object itself is returned, not its text; widgetText is called here just to see that
    // there is one.
    GameObject* textWidget(const json& j) {
        GameObject* o = object(j);
        if (!widgetText(*o)) fail("'" + j.get<std::string>() + "' has no text field or text widget");
        return o;
    }
};

}  // namespace

// The file name serves only for messages and the definition's own record; nothing is opened here.
Result<std::shared_ptr<const FlowDefinition>> loadFlowText(Scene& scene, const std::string& file, const std::string& text) {
    auto def = std::make_shared<FlowDefinition>();
    // Set before anything is read, as every message from Reader::fail starts with it.
    def->file = file;
    Reader reader(scene, *def);
    Result<nlohmann::json> parsed = parseSceneJson(file, text);
    if (!parsed) return Failure(std::move(parsed).error());
    try {
        reader.read(*parsed);
    } catch (const FlowError& e) {
        return Failure(std::string(e.what()));
    }
    // Shared as const from here on, so its holders cannot change it.
    return std::shared_ptr<const FlowDefinition>(std::move(def));
}

Result<std::shared_ptr<const FlowDefinition>> loadFlowFile(Scene& scene, const std::string& name) {
    const std::string file = name + ".flow.json";
    // Refused before any path is built: "menu" opens menu.flow.json in the scenes directory, while
    // "a/b", "../menu" and an empty name do not get that far.
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos)
        return Failure("'" + name + "' is not a flow machine name");
    std::ifstream in(scene.engine().scenesDir() / file);
    if (!in) return Failure(file + ": no such flow machine file");
    std::stringstream text;
    text << in.rdbuf();
    return loadFlowText(scene, file, text.str());
}

}  // namespace platform
