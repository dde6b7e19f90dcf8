/*
 * Runs scenes that hold a flow machine, sends it events and checks its state, its variables and
 * what its actions did to other objects. A machine enters its first state on its first frame; from
 * then on an event follows a transition, the new state's actions run in order, and an event raised
 * by those actions is handled after them. FlowTest loads the stored scenes, while FlowFileTest
 * writes small pages into a temporary folder to test load errors, endless loops and button
 * bindings. Globals outlive a scene, but a machine and its variables do not.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/builtin_components.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/flow/flow_machine.h"
#include "platform/headless/script.h"
#include "platform/ui/ui.h"
#include "support/error_text.h"
#include "support/temp_dir.h"

namespace {

using platform::FlowMachine;

// A page component as the account pages have them: fields the machine fills, an operation
// that answers with an event at once.
class FlowForm final : public platform::Component {
public:
    // Filled from the scene, where the field names the machine's object; Submit needs it to be
    // set.
    FlowMachine* fsm = nullptr;
    std::string name;
    int count = 0;
    float ratio = 0;
    std::string out;
    // These names are what scene files and the setField and getField actions use, so renaming one
    // breaks the pages that mention it.
    void describe(platform::Fields& f) override {
        f.field("fsm", fsm);
        f.field("name", name);
        f.field("count", count);
        f.field("ratio", ratio);
        f.field("out", out);
    }
    void ops(platform::Ops& o) override {
        o.op("Submit", [this] {
            // The answer is stored before the event is sent, because the state that Sent leads to
            // may read it at once.
            out = "Hello " + name;
            fsm->sendEvent("Sent");
        });
    }
};

struct FlowTest : ::testing::Test {
    // Declared before the engine, so it is already capturing while the engine is built and still
    // there while it is torn down.
    platform::LogCapture log;
    platform::Engine engine;
    // Defaults to the stored scenes; FlowFileTest passes its own folder.
    explicit FlowTest(std::filesystem::path dir = std::filesystem::path(TABLEFOOTBALL_SOURCE_DIR) / "tests/platform/scenes")
        : engine(std::move(dir)) {
        // Scenes name their component types, so the types have to be registered before a test
        // loads one.
        platform::registerBuiltinComponents(engine.registry());
        engine.registry().add<FlowForm>("FlowForm");
    }
    void frames(int n) {
        // Sixty of these frames make one second of the machine's time.
        for (int i = 0; i < n; ++i) engine.frame(1.0 / 60.0);
    }
    // The path must exist in a loaded scene, since the result is used unchecked. It is looked up
    // again on each call, so after a scene change it finds the new scene's object; a reference
    // kept from before would not.
    platform::GameObject& object(const char* path) { return *engine.scene()->findPath(path); }
    FlowMachine& machine() { return *object("Machine").getComponent<FlowMachine>(); }
    FlowForm& form() { return *object("Form").getComponent<FlowForm>(); }
};

TEST_F(FlowTest, ActionsFillTheFormCallItShowTheAnswerAndWait) {
    ASSERT_TRUE(engine.loadSceneNow("Flow"));
    // The machine has no state until a frame has run.
    frames(1);
    EXPECT_EQ(machine().state(), "Idle");
    EXPECT_FALSE(object("Panel").activeSelf());

    object("Canvas/Name").getComponent<platform::UITextField>()->type("Ann 安");
    machine().sendEvent("Go");
    // No frame runs between the event and these checks: sendEvent carries out the transition and
    // its actions before it returns.
    EXPECT_EQ(form().name, "Ann 安");
    EXPECT_EQ(form().count, 2);
    EXPECT_FLOAT_EQ(form().ratio, 1.5f);
    // "Sent" came while Fill's actions ran: they all ran first, then the machine moved on.
    EXPECT_EQ(machine().variableText("LogString"), "Hello Ann 安/{2}");
    EXPECT_EQ(object("Canvas/Message").getComponent<platform::UIText>()->text, "Hello Ann 安/{2}");
    EXPECT_TRUE(object("Panel").activeSelf());
    EXPECT_EQ(machine().state(), "Waiting");
    EXPECT_EQ(machine().lastEvent(), "Sent");

    // 58 frames are 0.97 seconds and the wait is not over; three more make 61, or 1.02 seconds,
    // and it is.
    frames(58);
    EXPECT_EQ(machine().state(), "Waiting");
    frames(3);
    // Finished found the global empty, kept the greeting in it and left for the next page.
    EXPECT_EQ(FlowMachine::globals().text("token"), "Hello Ann 安");
    // The checks below look up Machine in the new scene, so there is no point in going on if the
    // scene did not change.
    ASSERT_EQ(engine.scene()->id(), "Flow2");
    frames(1);
    EXPECT_EQ(machine().variableText("LogString"), "got Hello Ann 安") << "a global keeps its value across scenes";
}

TEST_F(FlowTest, EventsAreHandledInOrderAndAnEventEndsAWait) {
    ASSERT_TRUE(engine.loadSceneNow("Flow"));
    machine().sendEvent("A");  // before the machine's first frame: it waits for the first state
    machine().sendEvent("B");
    EXPECT_EQ(machine().state(), "");
    // One frame is enough to enter the first state and then handle both waiting events in the
    // order they were sent.
    frames(1);
    EXPECT_EQ(machine().state(), "Second");

    // An event the state has no transition for is logged and dropped, and the state stays as it
    // was.
    machine().sendEvent("Nothing");
    EXPECT_TRUE(log.contains("flow: Flow.flow.json: state 'Second' has no transition for 'Nothing'"));
    EXPECT_EQ(machine().state(), "Second");

    // Loading the scene again gives a new machine that starts from its first state.
    ASSERT_TRUE(engine.loadSceneNow("Flow"));
    frames(1);
    machine().sendEvent("Go");
    ASSERT_EQ(machine().state(), "Waiting");
    // Ten frames are a sixth of a second, so Stop arrives in the middle of the wait.
    frames(10);
    machine().sendEvent("Stop");
    // Two seconds are longer than the wait, so a timer left running would have sent its event by
    // now and changed lastEvent.
    frames(120);
    EXPECT_EQ(machine().state(), "Stopped");
    EXPECT_EQ(machine().lastEvent(), "Stop") << "the abandoned wait sent nothing";
}

TEST_F(FlowTest, ScriptsTypeSendAndExpect) {
    platform::headless::ScriptRunner runner(engine);
    platform::headless::addEngineCommands(runner);
    platform::headless::addFlowCommands(runner);
    std::ostringstream err;
    // runText gives 0 when every line passes and 1 when an expectation fails, with the reason
    // written to err. Typing adds to the field, which is why the x is cleared before the name, and
    // it takes the rest of the line, so "Bo Li" keeps its space. The 1.1 seconds at the end
    // outlast the machine's wait.
    EXPECT_EQ(runner.runText("scene Flow\n"
                             "frames 1\n"
                             "expect-flow-state Machine Idle\n"
                             "expect-flow-var Machine count == 2\n"
                             "expect-flow-global token == \"\"\n"
                             "type Name x\n"
                             "clear-text Name\n"
                             "type Name Bo Li\n"
                             "send-event Machine Go\n"
                             "expect-flow-event Machine Sent\n"
                             "expect-flow-var Machine LogString == Hello Bo Li/{2}\n"
                             "wait 1.1\n"
                             "expect-flow-global token == Hello Bo Li\n",
                             "t.script", err),
              0)
        << err.str();
    // The next page's machine has received nothing yet.
    EXPECT_EQ(runner.runText("expect-flow-event Machine Sent\n", "t.script", err), 1);
    EXPECT_NE(err.str().find("Machine last received \"\", not \"Sent\""), std::string::npos) << err.str();
}

// A base class because bases are built in the order listed, before members: as a member of
// FlowFileTest the folder would not exist yet when FlowTest needs its path. It is also removed
// only after the engine is gone.
struct PageDir {
    testsupport::TempDir dir;
};

// Pages written for one test, in a scenes folder of their own (made before the engine).
struct FlowFileTest : PageDir, FlowTest {
    FlowFileTest() : FlowTest(dir.path()) {}
    // Replaces a file of the same name. The temporary stream closes at the end of the statement,
    // so the page can be loaded right away.
    void write(const std::string& name, const std::string& text) { std::ofstream(dir.path() / name) << text; }
    // A page whose machine is the given flow text; the load error, if any.
    std::string loadPage(const std::string& flow) {
        // Form and Text are there for the flow texts to name in their actions. The result is an
        // empty string when the page loads.
        write("Page.scene.json", R"({"objects": [
            {"name": "Machine", "components": [{"type": "FlowMachine", "flow": "Page"}]},
            {"name": "Form", "components": [{"type": "FlowForm", "fsm": "Machine"}]},
            {"name": "Text", "components": [{"type": "UIText"}]}]})");
        write("Page.flow.json", flow);
        return testsupport::errorText(engine.loadSceneNow("Page"));
    }
};

TEST_F(FlowFileTest, LoadErrorsNameTheFileTheStateAndTheAction) {
    // Left open after the comma so that each case adds its states and closes the object. The
    // starting values fix the types: count holds a whole number and word a text, which the cases
    // on wrong types depend on.
    const std::string head = R"({"variables": {"count": 0, "word": ""}, "globals": {"token": ""}, "start": "A", )";
    struct Case {
        std::string flow;
        std::string error;
    };
    // Each error is a part of the whole message. Actions are counted from 1, so the unknown "jump"
    // after a valid "hide" is action 2. Mistakes that would otherwise show only when a state runs,
    // such as a wrong type or an unknown name, must already stop the load.
    const Case cases[] = {
        {head + R"("states": {"A": {"actions": [{"call": "Nope", "object": "Form"}]}}})",
         "Page.flow.json: state 'A': action 1 (call): 'Form' has no operation 'Nope'"},
        {head + R"("states": {"A": {"actions": [{"hide": "Text"}, {"jump": 1}]}}})",
         "Page.flow.json: state 'A': action 2: no action named"},
        {head + R"("states": {"A": {"actions": [{"setField": "nope", "object": "Form", "component": "FlowForm", "value": 1}]}}})",
         "state 'A': action 1 (setField): FlowForm has no field 'nope'"},
        {head + R"("states": {"A": {"actions": [{"setField": "fsm", "object": "Form", "component": "FlowForm", "value": 1}]}}})",
         "FlowForm.fsm is not a true/false, number or text field"},
        {head + R"("states": {"A": {"actions": [{"setField": "count", "object": "Form", "component": "FlowForm", "value": "two"}]}}})",
         "field 'count' takes a whole number"},
        {head + R"("states": {"A": {"actions": [{"getField": "out", "object": "Form", "component": "Nope", "to": "word"}]}}})",
         "action 1 (getField): 'Form' has no Nope"},
        {head + R"("states": {"A": {"actions": [{"readText": "Form", "to": "word"}]}}})",
         "'Form' has no text field or text widget"},
        {head + R"("states": {"A": {"actions": [{"showVar": "word", "text": "Gone"}]}}})", "no object 'Gone'"},
        {head + R"("states": {"A": {"transitions": {"Go": "B"}}}})", "state 'A': event 'Go' leads to no state"},
        {head + R"("states": {"A": {"actions": [{"copy": "other", "to": "word"}]}}})",
         "action 1 (copy): no variable or global 'other' is declared"},
        {head + R"("states": {"A": {"actions": [{"set": "count", "value": "x"}]}}})",
         "'count' holds a whole number, not a text"},
        {head + R"("states": {"A": {"actions": [{"loadScene": "Nowhere"}]}}})", "no scene 'Nowhere'"},
        {head + R"("states": {"A": {"actions": [{"wait": -1}]}}})", "expected the seconds to wait"},
        {head + R"("states": {"A": {"actions": [{"format": "{word", "to": "word"}]}}})", "a brace is not closed"},
        {head + R"("states": {"A": {"actions": [{"format": "{nope}", "to": "word"}]}}})", "no variable or global 'nope'"},
        {head + R"("states": {"A": {"actions": [{"sendIf": "E", "var": "count", "equals": "1"}]}}})",
         "'count' is never equal to that value"},
        {head + R"("states": {"A": {"actions": [{"send": "E", "object": "Form"}]}}})",
         "action 1 (send): unknown entry 'object'"},
        {head + R"("states": {"B": {}}})", "Page.flow.json: no state 'A' to start in"},
        {R"({"variables": {"token": ""}, "globals": {"token": ""}, "start": "A", "states": {"A": {}}})",
         "'token' is both a variable and a global"},
        {"{ not json", "Page.flow.json: "},
    };
    for (const Case& c : cases) {
        std::string error = loadPage(c.flow);
        EXPECT_NE(error.find(c.error), std::string::npos) << c.flow << "\n gave: " << error;
        EXPECT_TRUE(error.starts_with("Page")) << error;
    }
    EXPECT_EQ(engine.scene(), nullptr) << "nothing of a page with a broken machine is kept";
    // The full message once, to fix the order of its parts: page, object, field, flow file, state,
    // action.
    EXPECT_EQ(loadPage(cases[0].flow),
              "Page: object 'Machine': field 'flow': Page.flow.json: state 'A': action 1 (call): 'Form' has no operation 'Nope'");

    write("Page.scene.json", R"({"objects": [{"name": "M", "components": [{"type": "FlowMachine", "flow": "Missing"}]}]})");
    EXPECT_NE(testsupport::errorText(engine.loadSceneNow("Page")).find("Missing.flow.json: no such flow machine file"), std::string::npos);
    // A name with a path in it is refused as a name, with a different message from the one for a
    // file that is not there.
    write("Page.scene.json", R"({"objects": [{"name": "M", "components": [{"type": "FlowMachine", "flow": "../Page"}]}]})");
    EXPECT_NE(testsupport::errorText(engine.loadSceneNow("Page")).find("is not a flow machine name"), std::string::npos);
}

TEST_F(FlowFileTest, AMachineThatLoopsOnItselfDoesNotHangTheFrame) {
    // Each state's own action sends the event that leads to the other state, so without a limit
    // the first frame would never end.
    ASSERT_EQ(loadPage(R"({"start": "Ping", "states": {
        "Ping": {"actions": [{"send": "Go"}], "transitions": {"Go": "Pong"}},
        "Pong": {"actions": [{"send": "Go"}], "transitions": {"Go": "Ping"}}}})"),
              "");
    // Coming back from these frames is half of the test; the logged line shows that the limit of
    // 64 transitions was what stopped the loop.
    frames(3);
    EXPECT_TRUE(log.contains("flow: Page.flow.json: more than 64 transitions at once; the rest wait for the next frame"));
}

}  // namespace

// Stands outside the unnamed namespace but still sees FlowFileTest, since names from that
// namespace stay visible in the rest of the same source file.
TEST_F(FlowFileTest, AButtonSendsItsMachineTheEventItsBindingNames) {
    // The field sits two levels down, under Row, which has no components of its own. The binding's
    // argument is the name of the event that SendEvent passes to the machine.
    write("Page.scene.json", R"({"objects": [
        {"name": "Machine", "components": [{"type": "FlowMachine", "flow": "Page"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Row", "children": [{"name": "Field", "components": [{"type": "UITextField"}]}]},
            {"name": "Go", "components": [{"type": "UIButton",
                "onClick": [{"object": "Machine", "op": "SendEvent", "argument": "Go"}]}]}]}]})");
    // Go is the one way into Read, so a filled "typed" variable proves that the button's event
    // arrived.
    write("Page.flow.json", R"({"variables": {"typed": ""}, "start": "Idle", "states": {
        "Idle": {"transitions": {"Go": "Read"}},
        "Read": {"actions": [{"readText": "Canvas/Row/Field", "to": "typed"}]}}})");
    // The order of the script matters: the frame puts the machine into Idle so that it can take
    // Go, and the text is typed before the tap because Read copies it on entry.
    platform::headless::ScriptRunner runner(engine);
    platform::headless::addEngineCommands(runner);
    platform::headless::addFlowCommands(runner);
    std::ostringstream err;
    // A field is found by its path where its name is not enough.
    EXPECT_EQ(runner.runText("scene Page\n"
                             "frames 1\n"
                             "type Canvas/Row/Field abc\n"
                             "tap Go\n"
                             "expect-flow-event Machine Go\n"
                             "expect-flow-state Machine Read\n"
                             "expect-flow-var Machine typed == abc\n",
                             "t.script", err),
              0)
        << err.str();
}
