#pragma once
// A flow machine as authored in scenes/<name>.flow.json, read against the scene it drives:
//
//   {
//     "variables": {"LogString": ""},             // this machine's own, with their first values
//     "globals": {"token": "", "Language_TW": false},  // shared by every machine, kept across scenes
//     "start": "Check",
//     "states": {
//       "Check": {"actions": [{"call": "Entertoken", "object": "Account"}],
//                 "transitions": {"Correct": "Done", "Quit": "Login"}},
//       ...
//     }
//   }
//
// The actions are listed in docs/flow-format.md. Every object, component, field, operation,
// variable, state and scene an action names is checked when the scene loads; an error names
// the file, the state and the action.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/field_access.h"
#include "platform/core/result.h"

namespace platform {

class Component;
class GameObject;
class Scene;

using FlowValue = FieldValue;

struct FlowAction {
    enum class Kind {
        Set,          // var := value
        Copy,         // var := from
        ReadText,     // var := the text of a text field or text widget
        TextToField,  // a component's text field := the text of a text field
        SetField,     // a component's field := value or from
        GetField,     // var := a component's field
        Call,         // a component's operation, by name
        Show,
        Hide,
        ShowVar,      // a text widget shows a variable
        LoadScene,
        Wait,         // seconds of game time; an event ends the wait
        Send,         // an event to this machine
        SendIf,       // an event when var equals (or not) value
        Format,       // var := a text with "{name}" replaced by variables
    };
    Kind kind{};
    std::string label;       // "action 2 (call)", for messages
    std::string var;         // the variable written or tested
    std::string from;        // the variable read
    std::optional<FlowValue> value;
    bool negate = false;     // SendIf: when the variable does not equal the value
    GameObject* object = nullptr;        // Show, Hide, Call, and the text widget of ReadText/TextToField/ShowVar
    Component* component = nullptr;     // Call (when named), SetField, GetField, TextToField
    std::string name;        // the field, operation, scene, event or format text
    std::string argument;    // Call: the text handed to an operation that takes one
    double seconds = 0;
};

struct FlowState {
    std::vector<FlowAction> actions;
    std::map<std::string, std::string, std::less<>> transitions;  // event -> state
};

struct FlowDefinition {
    std::string file;  // "Login.flow.json"
    std::map<std::string, FlowValue, std::less<>> variables;
    std::map<std::string, FlowValue, std::less<>> globals;
    std::string start;
    std::map<std::string, FlowState, std::less<>> states;
};

// Reads <scenesDir>/<name>.flow.json against the scene's objects, or fails with why not.
Result<std::shared_ptr<const FlowDefinition>> loadFlowFile(Scene& scene, const std::string& name);
Result<std::shared_ptr<const FlowDefinition>> loadFlowText(Scene& scene, const std::string& file, const std::string& text);

}  // namespace platform
