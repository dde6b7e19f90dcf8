#pragma once
// A page's flow machine: the states, transitions and actions of scenes/<flow>.flow.json
// (flow_definition.h, docs/flow-format.md), run on the frame thread.
//
// Entering a state runs its actions in order, up to their end or a wait. Events sent to the
// machine (by components, by its own actions, by scripts) are queued and handled in the
// order they were sent: after the current state's actions, or at once while the machine
// rests or waits. An event the current state has no transition for is logged and dropped.
// The machine enters its first state before its own first frame; events sent before that
// wait for it.
//
// Components talk to their machine through sendEvent() and the variables: their own
// machine's (variable()/setVariable()) and the global ones that every machine shares and
// that live until the game ends (FlowMachine::globals()).
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/flow/flow_definition.h"

namespace platform {

class FlowVariables {
public:
    const FlowValue* find(std::string_view name) const;
    void set(std::string_view name, FlowValue value);
    // The value as text, "" when absent; a bool, false when absent or not a bool.
    std::string text(std::string_view name) const;
    bool flag(std::string_view name) const;
    const std::map<std::string, FlowValue, std::less<>>& all() const { return values_; }

private:
    std::map<std::string, FlowValue, std::less<>> values_;
};

class FlowMachine final : public Component {
public:
    std::string flow;  // the file scenes/<flow>.flow.json

    void describe(Fields& f) override;
    // SendEvent: a button sends the machine the event its binding names.
    void ops(Ops& o) override;
    Result<void> loaded() override;
    void awake() override;
    void start() override;
    void update() override;

    void sendEvent(std::string_view event);

    // This machine's own variables ("LogString").
    const FlowValue* variable(std::string_view name) const { return variables_.find(name); }
    std::string variableText(std::string_view name) const { return variables_.text(name); }
    void setVariable(std::string_view name, FlowValue value) { variables_.set(name, std::move(value)); }

    // Shared by every machine, kept across scenes (Language_TW, "token", "account"); class-wide
    // state, so resetClassWideState() forgets them with the rest.
    static FlowVariables& globals();

    const std::string& state() const { return state_; }
    const std::string& lastEvent() const { return lastEvent_; }
    // Events handled so far, with or without a transition.
    std::size_t eventCount() const { return eventCount_; }
    const std::string& file() const;

    // More transitions than this in one go is a loop in the machine; the rest wait a frame.
    static constexpr int kMaxTransitionsAtOnce = 64;

private:
    std::shared_ptr<const FlowDefinition> def_;
    FlowVariables variables_;
    std::deque<std::string> queue_;
    std::string state_;
    std::string lastEvent_;
    std::size_t eventCount_ = 0;
    std::size_t next_ = 0;         // the next action of the current state
    bool waiting_ = false;
    double resumeAt_ = 0;          // game time at which the wait ends
    bool entered_ = false;         // the first state has been entered
    bool busy_ = false;            // running actions or handling events

    void enter(const std::string& state);
    void runActions();
    void perform(const FlowAction& a);
    void handleEvents();
    FlowValue read(const std::string& name) const;
    void write(const std::string& name, const FlowValue& value);
    void actionFailed(const FlowAction& a, const std::string& what) const;
};

}  // namespace platform
