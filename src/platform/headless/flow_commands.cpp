/*
 * Lets a script type into text fields, send events to flow machines and check their variables,
 * last event and state. The commands for one object find it through activeObjectNamed and then ask
 * it for the component they need; the check of globals needs no object. Variables are turned into
 * InspectValue so that expectValue compares them by the same rules as the expect command.
 */
#include "platform/core/engine.h"
#include "platform/flow/flow_machine.h"
#include "platform/headless/script.h"
#include "platform/ui/ui.h"

namespace platform::headless {

namespace {

// Throws instead of returning null, so callers can use the reference at once. An inactive object
// fails too, in activeObjectNamed.
FlowMachine& machine(ScriptRunner& r, const std::string& name) {
    auto* m = activeObjectNamed(r, name).getComponent<FlowMachine>();
    if (!m) throw ExpectationFailed("\"" + name + "\" has no flow machine");
    return *m;
}

UITextField& textField(ScriptRunner& r, const std::string& name) {
    auto* f = activeObjectNamed(r, name).getComponent<UITextField>();
    if (!f) throw ExpectationFailed("\"" + name + "\" has no text field");
    return *f;
}

// Widens int to long long and float to double, the forms that show() and expectValue handle. A
// value of a type other than these four would make the last std::get throw, so a new one needs its
// own line here.
InspectValue inspected(const FlowValue& v) {
    if (auto* b = std::get_if<bool>(&v)) return *b;
    if (auto* i = std::get_if<int>(&v)) return static_cast<long long>(*i);
    if (auto* f = std::get_if<float>(&v)) return static_cast<double>(*f);
    return std::get<std::string>(v);
}

// "" stands for the empty text, which a script line cannot otherwise end with.
std::string wanted(const std::string& word) { return word == "\"\"" ? std::string() : word; }

// A null pointer is reported as not set, apart from a wrong value. With VALUE written as two quote
// marks, == holds for a variable set to the empty text.
void expectVariable(const std::string& what, const FlowValue* v, const std::string& op, const std::string& value) {
    if (!v) throw ExpectationFailed(what + " is not set");
    expectValue(what, inspected(*v), op, wanted(value));
}

}  // namespace

void addFlowCommands(ScriptRunner& runner) {
    // For "type Field Hello there" parse() keeps Field as word 0 and joins the rest, so word 1 is
    // "Hello there".
    runner.add({"type", "type OBJECTNAME TEXT", 2, ScriptCommand::kRestOfLine,
                [](ScriptRunner& r, const ScriptArgs& a) { textField(r, a.word(0)).type(a.word(1)); }});
    runner.add({"clear-text", "clear-text OBJECTNAME", 1, 1,
                [](ScriptRunner& r, const ScriptArgs& a) { textField(r, a.word(0)).text.clear(); }});
    runner.add({"send-event", "send-event OBJECTNAME EVENT", 2, 2,
                [](ScriptRunner& r, const ScriptArgs& a) { machine(r, a.word(0)).sendEvent(a.word(1)); }});
    runner.add({"expect-flow-var", "expect-flow-var OBJECTNAME NAME OP VALUE", 4, ScriptCommand::kRestOfLine,
                [](ScriptRunner& r, const ScriptArgs& a) {
                    FlowMachine& m = machine(r, a.word(0));
                    expectVariable(a.word(0) + "." + a.word(1), m.variable(a.word(1)), a.word(2), a.word(3));
                }});
    runner.add({"expect-flow-global", "expect-flow-global NAME OP VALUE", 3, ScriptCommand::kRestOfLine,
                [](ScriptRunner&, const ScriptArgs& a) {
                    expectVariable("global " + a.word(0), FlowMachine::globals().find(a.word(0)), a.word(1), a.word(2));
                }});
    runner.add({"expect-flow-event", "expect-flow-event OBJECTNAME EVENT", 2, 2,
                [](ScriptRunner& r, const ScriptArgs& a) {
                    FlowMachine& m = machine(r, a.word(0));
                    // One event name is compared, not a history, so the check belongs right after
                    // the event it is about.
                    if (m.lastEvent() != a.word(1))
                        throw ExpectationFailed(a.word(0) + " last received \"" + m.lastEvent() + "\", not \"" +
                                                a.word(1) + "\"");
                }});
    runner.add({"expect-flow-state", "expect-flow-state OBJECTNAME STATE", 2, 2,
                [](ScriptRunner& r, const ScriptArgs& a) {
                    FlowMachine& m = machine(r, a.word(0));
                    if (m.state() != a.word(1))
                        throw ExpectationFailed(a.word(0) + " is in state \"" + m.state() + "\", not \"" + a.word(1) + "\"");
                }});
}

}  // namespace platform::headless
