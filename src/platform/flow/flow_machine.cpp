/*
 * Runs one flow machine: start() enters the first state, update() ends waits, and sendEvent()
 * takes in events. Each of the three raises busy_ and lets handleEvents() drain the queue; a
 * transition goes through enter() to runActions() and on to perform(). While busy_ is set, new
 * events are only queued, so a state's action list is never interrupted halfway by a nested
 * transition. Values live in two stores, the machine's own variables and the class-wide globals,
 * which read() and write() choose between.
 */
#include "platform/flow/flow_machine.h"

#include "platform/core/check.h"
#include "platform/core/class_state.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/flow/flow_text.h"

namespace platform {

// The pointer stays valid while other names are added, since map nodes do not move, and it sees
// later changes that set() makes in place.
const FlowValue* FlowVariables::find(std::string_view name) const {
    auto it = values_.find(name);
    return it == values_.end() ? nullptr : &it->second;
}

void FlowVariables::set(std::string_view name, FlowValue value) {
    // The map's transparent comparison finds the name without building a std::string; one is built
    // only for a name that is new.
    auto it = values_.find(name);
    if (it == values_.end()) values_.emplace(std::string(name), std::move(value));
    else it->second = std::move(value);
}

std::string FlowVariables::text(std::string_view name) const {
    const FlowValue* v = find(name);
    return v ? valueText(*v) : std::string();
}

bool FlowVariables::flag(std::string_view name) const {
    const FlowValue* v = find(name);
    const bool* b = v ? std::get_if<bool>(v) : nullptr;
    return b && *b;
}

namespace {
// The flow globals are class-wide state of their own, so that the one reset forgets them too.
ClassWide<FlowVariables> sharedGlobals;
}  // namespace

FlowVariables& FlowMachine::globals() { return sharedGlobals.value; }

void FlowMachine::describe(Fields& f) { f.field("flow", flow); }

void FlowMachine::ops(Ops& o) {
    o.op("SendEvent", [this](const std::string& event) { sendEvent(event); });
}

Result<void> FlowMachine::loaded() {
    auto read = loadFlowFile(scene(), flow);
    // On failure def_ stays null, so awake() and start() do nothing and events sent to the machine
    // just stay queued.
    if (!read) return Failure("field 'flow': " + read.error());
    def_ = std::move(*read);
    return {};
}

const std::string& FlowMachine::file() const {
    static const std::string none = "(no flow machine)";
    return def_ ? def_->file : none;
}

void FlowMachine::awake() {
    if (!def_) return;
    // These are set unconditionally, so a declared variable given a value before awake() goes back
    // to its first value here.
    for (auto& [name, value] : def_->variables) variables_.set(name, value);
    // A global keeps the value an earlier scene gave it.
    for (auto& [name, value] : def_->globals)
        if (!globals().find(name)) globals().set(name, value);
}

void FlowMachine::start() {
    if (!def_ || entered_) return;
    entered_ = true;
    // Set before enter(), so that an event sent from within the first state's actions is only
    // queued; handleEvents() below then takes it, along with the events sent before the start.
    busy_ = true;
    enter(def_->start);
    handleEvents();
    busy_ = false;
}

void FlowMachine::update() {
    if (!entered_ || busy_) return;
    busy_ = true;
    // The small tolerance absorbs rounding in the sum of time and seconds, which could otherwise
    // make a wait last one frame longer.
    if (waiting_ && time().time + 1e-9 >= resumeAt_) {
        waiting_ = false;
        // next_ still points at the Wait itself; without this step runActions() would begin the
        // same wait again.
        ++next_;
        runActions();
    }
    // Called even when no wait has ended, to take up events left over when handleEvents() reached
    // its limit in the frame before.
    handleEvents();
    busy_ = false;
}

void FlowMachine::sendEvent(std::string_view event) {
    queue_.emplace_back(event);
    // When busy, the call further up the stack handles the event; before the first state, start()
    // will.
    if (busy_ || !entered_) return;
    busy_ = true;
    handleEvents();
    busy_ = false;
}

void FlowMachine::handleEvents() {
    int transitions = 0;
    while (!queue_.empty()) {
        // Tested before the event is popped, so nothing is lost: of 65 queued events 64 are
        // handled and the last stays queued.
        if (++transitions > kMaxTransitionsAtOnce) {
            warn("flow: " + file() + ": more than " + std::to_string(kMaxTransitionsAtOnce) +
                " transitions at once; the rest wait for the next frame");
            return;
        }
        // Moved into a local because pop_front() destroys the queue's string, while the name is
        // still needed for the lookup and the message.
        std::string event = std::move(queue_.front());
        queue_.pop_front();
        lastEvent_ = event;
        ++eventCount_;
        const FlowState& current = def_->states.find(state_)->second;
        auto t = current.transitions.find(event);
        if (t == current.transitions.end()) {
            warn("flow: " + file() + ": state '" + state_ + "' has no transition for '" + event + "'");
            // The state is left untouched, so a wait in progress goes on as if the event had not
            // come.
            continue;
        }
        enter(t->second);
    }
}

void FlowMachine::enter(const std::string& state) {
    // Every transition's target was checked against the states when the file was read.
    TABLEFOOTBALL_CHECK(def_->states.contains(state));
    state_ = state;
    next_ = 0;
    // Leaving a state during a wait abandons the wait and the actions after it.
    waiting_ = false;
    runActions();
}

// Runs from next_ to the end or to a Wait. With the actions Set, Wait 2, Show entered at time 10,
// Set runs and the loop returns with next_ 1 and resumeAt_ 12; the update() that reaches time 12
// moves next_ to 2, and Show runs.
void FlowMachine::runActions() {
    const FlowState& s = def_->states.find(state_)->second;
    while (next_ < s.actions.size()) {
        const FlowAction& a = s.actions[next_];
        if (a.kind == FlowAction::Kind::Wait) {
            waiting_ = true;
            resumeAt_ = time().time + a.seconds;
            return;
        }
        ++next_;
        perform(a);
    }
}

// The machine's own variable hides a global of the same name; a name found in neither store reads
// as empty text.
FlowValue FlowMachine::read(const std::string& name) const {
    if (const FlowValue* v = variables_.find(name)) return *v;
    if (const FlowValue* v = globals().find(name)) return *v;
    return FlowValue{std::string()};
}

void FlowMachine::write(const std::string& name, const FlowValue& value) {
    // The declared kind stays: a number read from a text field goes into a text variable as text.
    const bool global = def_->globals.count(name) > 0;
    // The kind to keep is that of the value held now. A name not yet held takes the new value as
    // it comes.
    const FlowValue* current = global ? globals().find(name) : variables_.find(name);
    FlowValue stored = value;
    if (current && current->index() != value.index()) {
        FieldKind kind = std::holds_alternative<bool>(*current)  ? FieldKind::Bool
                         : std::holds_alternative<int>(*current) ? FieldKind::Int
                         : std::holds_alternative<float>(*current) ? FieldKind::Float
                                                                     : FieldKind::Text;
        if (auto converted = convertValue(value, kind)) stored = *converted;
    }
    if (global) globals().set(name, std::move(stored));
    else variables_.set(name, std::move(stored));
}

void FlowMachine::actionFailed(const FlowAction& a, const std::string& what) const {
    warn("flow: " + file() + ": state '" + state_ + "': " + a.label + ": " + what);
}

void FlowMachine::perform(const FlowAction& a) {
    using K = FlowAction::Kind;
    // The cases dereference a.object, a.component, a.value and the result of widgetText() without
    // a test, so they rely on the loader having filled in and checked what each kind uses.
    switch (a.kind) {
        case K::Set: write(a.var, *a.value); break;
        case K::Copy: write(a.var, read(a.from)); break;
        case K::ReadText: write(a.var, FlowValue{*widgetText(*a.object)}); break;
        case K::TextToField:
            if (!writeField(*a.component, a.name, FlowValue{*widgetText(*a.object)}))
                actionFailed(a, "cannot write the text into " + a.name);
            break;
        case K::SetField: {
            // A literal value takes precedence over from.
            FlowValue v = a.value ? *a.value : read(a.from);
            if (!writeField(*a.component, a.name, v)) actionFailed(a, "'" + valueText(v) + "' does not fit " + a.name);
            break;
        }
        case K::GetField:
            if (auto v = readField(*a.component, a.name)) write(a.var, *v);
            break;
        case K::Call: {
            // A named component is the only one asked; otherwise the object's components are tried
            // in order until one accepts the operation, so at most one call succeeds.
            bool called = a.component ? a.component->invoke(a.name, a.argument) : false;
            if (!a.component)
                for (auto& c : a.object->components())
                    if (c->invoke(a.name, a.argument)) {
                        called = true;
                        break;
                    }
            if (!called) actionFailed(a, "no operation '" + a.name + "' to call");
            break;
        }
        case K::Show: a.object->setActive(true); break;
        case K::Hide: a.object->setActive(false); break;
        case K::ShowVar: *widgetText(*a.object) = valueText(read(a.from)); break;
        case K::LoadScene: engine().loadScene(a.name); break;
        case K::Wait: break;
        // Queued, not acted on here: the remaining actions run first. If one of them is a Wait,
        // the event is handled as soon as runActions() returns there, and may leave the state
        // before the wait ends.
        case K::Send: queue_.push_back(a.name); break;
        case K::SendIf: {
            // Variants compare equal only when kind and content both match, so the number 1 does
            // not equal the text "1". With negate false the event goes out when equal is true,
            // with negate true when it is false.
            bool equal = read(a.var) == *a.value;
            if (equal != a.negate) queue_.push_back(a.name);
            break;
        }
        case K::Format:
            write(a.var, FlowValue{formatText(a.name, [this](const std::string& n) { return valueText(read(n)); })});
            break;
    }
}

}  // namespace platform
