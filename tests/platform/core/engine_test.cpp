/*
 * Exercises the engine through real scene loads and whole frames: the order of component
 * callbacks, sequences that resume across frames, scene changes, the errors of the scene reader,
 * object lookup and copying, button operations and save points. Recorder components write their
 * callbacks into one static journal, which the tests take and compare, so order across objects can
 * be checked. A LogCapture collects what the engine reports when a load or a sequence fails.
 * Durations come down to counting frames of 1/60 s. The last test uses a bare Input without an
 * engine.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/builtin_components.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/scene_files/scene_json.h"
#include "platform/scene_files/scene_loader.h"
#include "platform/ui/ui_button.h"
#include "support/error_text.h"
#include "support/recorder.h"

using platform::Engine;
using platform::Sequence;
using testsupport::Recorder;

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct EngineTest : ::testing::Test {
    Engine engine{std::filesystem::path(TABLEFOOTBALL_SOURCE_DIR) / "tests/platform/scenes", 7};
    platform::LogCapture log;
    EngineTest() {
        platform::registerBuiltinComponents(engine.registry());
        engine.registry().add<Recorder>("Recorder");
        // The journal is static and outlives a test, so notes of an earlier one must go.
        Recorder::journal.clear();
    }
    // The path must lead to an object with a Recorder, as neither pointer is checked; tests
    // therefore assert the load first.
    Recorder& recorder(const std::string& name) { return *engine.scene()->findPath(name)->getComponent<Recorder>(); }
    // Hands over the journal and leaves it empty, so the next expectation sees just what happened
    // since.
    std::vector<std::string> take() { return std::exchange(Recorder::journal, {}); }
};

// A sequence that notes each step, so tests can see when it resumed.
Sequence steps(Recorder& r) {
    r.note("seq-begin");
    // The part before this runs inside startSequence(); the rest is resumed by frames.
    co_await platform::nextFrame{};
    r.note("seq-frame");
    // The wait is counted from the frame that resumes here, not from startSequence().
    co_await platform::waitSeconds(0.5);
    r.note("seq-half-second");
}

TEST_F(EngineTest, LoadWakesEverythingBeforeEnablingAnything) {
    ASSERT_TRUE(engine.loadSceneNow("First"));
    // Objects come parent before child, in scene order. All awake calls precede the first
    // onEnable, so an onEnable may rely on the other active objects being awake.
    EXPECT_EQ(take(), (std::vector<std::string>{"A.awake", "A1.awake", "B.awake", "A.onEnable", "A1.onEnable", "B.onEnable"}));
    EXPECT_EQ(recorder("B").partner, &recorder("A/A1"));
}

TEST_F(EngineTest, OneFrameRunsStartUpdateSequencesLateUpdateInOrder) {
    ASSERT_TRUE(engine.loadSceneNow("First"));
    take();
    recorder("A").startSequence(steps(recorder("A")));
    EXPECT_EQ(take(), std::vector<std::string>{"A.seq-begin"});
    engine.frame(kFrame);
    // Sequences resume after every update and before the first lateUpdate.
    EXPECT_EQ(take(), (std::vector<std::string>{"A.start", "A1.start", "B.start", "A.update", "A1.update", "B.update",
                                                "A.seq-frame", "A.lateUpdate", "A1.lateUpdate", "B.lateUpdate"}));
    engine.frame(kFrame);
    auto second = take();
    EXPECT_EQ(std::count(second.begin(), second.end(), "A.start"), 0) << "start runs once";
}

TEST_F(EngineTest, WaitSecondsCountsScaledTimeAndFreezesAtTimeScaleZero) {
    ASSERT_TRUE(engine.loadSceneNow("First"));
    Recorder& a = recorder("A");
    a.startSequence(steps(a));
    engine.frame(kFrame);  // seq-frame; the half second starts now
    take();
    engine.time().timeScale = 0;
    // Two seconds of frames, four times the wait, count for nothing at time scale zero.
    for (int i = 0; i < 120; ++i) engine.frame(kFrame);
    EXPECT_EQ(std::count(Recorder::journal.begin(), Recorder::journal.end(), "A.seq-half-second"), 0);
    engine.time().timeScale = 1;
    // 29 frames are 0.483 s of scaled time; the thirtieth reaches 0.5.
    for (int i = 0; i < 29; ++i) engine.frame(kFrame);
    EXPECT_EQ(std::count(Recorder::journal.begin(), Recorder::journal.end(), "A.seq-half-second"), 0);
    engine.frame(kFrame);
    EXPECT_EQ(std::count(Recorder::journal.begin(), Recorder::journal.end(), "A.seq-half-second"), 1)
        << "30 frames of 1/60 s are half a second";
    EXPECT_EQ(a.runningSequences(), 0u);
}

Sequence nested(Recorder& r, bool& destroyed) {
    // The guard lives in the coroutine's frame, so its destructor tells when the suspended
    // sequence is destroyed. The flag is held by reference and must outlive the sequence.
    struct Guard {
        bool& flag;
        ~Guard() { flag = true; }
    } guard{destroyed};
    r.note("outer-begin");
    // Awaiting a Sequence runs it as a child; the parent goes on after its last step.
    co_await steps(r);
    r.note("outer-end");
    // Keeps the sequence suspended, so just an end from outside can run the guard.
    co_await platform::waitUntil([] { return false; });
}

TEST_F(EngineTest, NestedSequencesRunInsideTheirParentAndEndWithTheScene) {
    ASSERT_TRUE(engine.loadSceneNow("First"));
    Recorder& a = recorder("A");
    bool destroyed = false;
    take();
    a.startSequence(nested(a, destroyed));
    // One frame for nextFrame and 30 for the half second; the rest is slack.
    for (int i = 0; i < 40; ++i) engine.frame(kFrame);
    auto j = take();
    // A missing note gives j.size(), so the last comparison below also proves that A.outer-end was
    // written.
    auto at = [&](const std::string& s) { return std::find(j.begin(), j.end(), s) - j.begin(); };
    EXPECT_LT(at("A.outer-begin"), at("A.seq-begin"));
    EXPECT_LT(at("A.seq-half-second"), at("A.outer-end"));
    EXPECT_LT(at("A.outer-end"), static_cast<long>(j.size()));
    EXPECT_FALSE(destroyed) << "still waiting for a condition that never holds";
    // Takes effect at the end of the next frame, which destroys First and its sequences.
    engine.loadScene("Second");
    engine.frame(kFrame);
    EXPECT_TRUE(destroyed) << "the sequence ends with its owner's scene";
    EXPECT_EQ(engine.scene()->id(), "Second");
}

Sequence failing(Recorder& r) {
    // The throw comes after a suspension, so it happens while the engine resumes the sequence, not
    // in startSequence().
    co_await platform::nextFrame{};
    r.note("about to fail");
    throw std::runtime_error("kaboom");
}

Sequence stopper(Recorder& r) {
    co_await platform::nextFrame{};
    // Also stops the sequence that is running: it goes on to its next co_await and is not resumed
    // there.
    r.stopAllSequences();
    r.note("stopped itself");
    co_await platform::nextFrame{};
    r.note("never");
}

TEST_F(EngineTest, AFailingSequenceIsLoggedAndEndsAlone) {
    ASSERT_TRUE(engine.loadSceneNow("First"));
    Recorder& a = recorder("A");
    a.startSequence(failing(a));
    a.startSequence(steps(a));
    for (int i = 0; i < 40; ++i) engine.frame(kFrame);
    // The entry names object path, component and exception text; A's other sequence still reaches
    // its end.
    EXPECT_TRUE(log.contains("sequence: A/Recorder: kaboom"));
    EXPECT_NE(std::find(Recorder::journal.begin(), Recorder::journal.end(), "A.seq-half-second"), Recorder::journal.end());

    Recorder& b = recorder("B");
    b.startSequence(stopper(b));
    b.startSequence(steps(b));
    for (int i = 0; i < 40; ++i) engine.frame(kFrame);
    EXPECT_NE(std::find(Recorder::journal.begin(), Recorder::journal.end(), "B.stopped itself"), Recorder::journal.end());
    EXPECT_EQ(std::find(Recorder::journal.begin(), Recorder::journal.end(), "B.never"), Recorder::journal.end());
    EXPECT_EQ(std::find(Recorder::journal.begin(), Recorder::journal.end(), "B.seq-half-second"), Recorder::journal.end());
}

// Asks for another scene in the middle of a frame, the moment at which an immediate change would
// destroy the component still running.
struct SceneSwitcher : platform::Component {
    std::string target;
    bool sawOwnSceneAfterRequest = false;
    void update() override {
        engine().loadScene(target);
        sawOwnSceneAfterRequest = engine().scene() == &scene();
    }
};

TEST_F(EngineTest, SceneLoadsAreDeferredToTheEndOfTheFrame) {
    ASSERT_TRUE(engine.loadSceneNow("First"));
    auto& switcher = engine.scene()->findPath("A")->addComponent<SceneSwitcher>();
    switcher.target = "Second";
    take();
    engine.frame(kFrame);
    auto j = take();
    EXPECT_NE(std::find(j.begin(), j.end(), "B.lateUpdate"), j.end()) << "the old scene finishes its frame";
    EXPECT_EQ(engine.scene()->id(), "Second");
    // The new scene is loaded within the same frame, after the old one's lateUpdate; its onEnable
    // comes last.
    EXPECT_EQ(j.back(), "C.onEnable");
}

TEST_F(EngineTest, ASceneThatCannotLoadLeavesTheCurrentOneStanding) {
    ASSERT_TRUE(engine.loadSceneNow("First"));
    for (std::string id : {"Broken", "Missing"}) {
        // Broken sets a field Recorder lacks and Missing has no file; both times First goes on.
        engine.loadScene(id);
        engine.frame(kFrame);
        EXPECT_EQ(engine.scene()->id(), "First");
    }
    EXPECT_TRUE(log.contains("scene: Broken: object 'D': field 'lable': no such field on Recorder; staying on First"));
    EXPECT_NE(std::find_if(log.lines().begin(), log.lines().end(),
                           [](const std::string& l) { return l.find("scene: Missing: no scene file") == 0; }),
              log.lines().end());
}

TEST_F(EngineTest, SceneFileErrorsNameSceneObjectAndField) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Errors tied to an object name the scene, the object's path from the root and the field; an
    // object without a usable name appears as GameObject. 1e39 fits a double but not a float and
    // fails the range check, while 1e400 is too large for a double and is refused as a number,
    // with a position that shifts when the text before it is edited.
    const Case cases[] = {
        {R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})",
         "T: object 'X': field 'components': unknown component type 'Nope'"},
        {R"({"objects": [{"name": "X", "components": [{"type": "Recorder", "label": 3}]}]})",
         "T: object 'X': field 'label': expected a text"},
        {R"({"objects": [{"name": "P", "children": [{"name": "X", "components": [{"type": "Recorder", "partner": "Q"}]}]}]})",
         "T: object 'P/X': field 'partner': no object 'Q'"},
        {R"({"objects": [{"name": "Y"}, {"name": "X", "components": [{"type": "Recorder", "partner": "Y"}]}]})",
         "T: object 'X': field 'partner': 'Y' has no Recorder"},
        {R"({"objects": [{"name": "X", "transform": {"position": [1, "a", 0]}}]})",
         "T: object 'X': field 'transform.position': expected [x, y, z], each a number from -1000000 to 1000000"},
        {R"({"objects": [{"name": "X", "transform": {"position": [1e39, 0, 0]}}]})",
         "T: object 'X': field 'transform.position': expected [x, y, z], each a number from -1000000 to 1000000"},
        {R"({"objects": [{"name": "X", "transform": {"scale": 3e6}}]})",
         "T: object 'X': field 'transform.scale': expected [x, y, z], each a number from -1000000 to 1000000"},
        {R"({"objects": [{"name": "P", "children": [{"name": "X", "transform": {"position": [1e400, 0, 0]}}]}]})",
         "T: object 'P/X': field 'transform.position': number beyond range '1e400' at line 1, column 81"},
        {R"({"objects": [{"name": "X", "components": [{"type": "Recorder", "label": "a", "weight": -1e999}]}]})",
         "T: object 'X': field 'weight': number beyond range '-1e999' at line 1, column 87"},
        {R"({"objects": [{"name": "X", "components": [{"type": "Camera", "orthographicSize": 1e300}]}]})",
         "T: object 'X': field 'orthographicSize': expected a number from -1000000 to 1000000"},
        {R"({"objects": [{"name": "X", "components": [{"type": "Collider", "size": [1, 2e9, 0]}]}]})",
         "T: object 'X': field 'size': expected [x, y, z], each a number from -1000000 to 1000000"},
        {R"({"objects": [{"name": "X", "components": [{"type": "UIImage", "color": [1, 1, 1e20]}]}]})",
         "T: object 'X': field 'color': expected a colour ([r, g, b(, a)] or \"#rrggbb\")"},
        {R"({"objects": [{"name": "X", "components": [{"type": "UIImage", "color": "#12zz56"}]}]})",
         "T: object 'X': field 'color': expected a colour ([r, g, b(, a)] or \"#rrggbb\")"},
        {R"({"objects": [{"name": 7}]})", "T: object 'GameObject': field 'name': expected a text"},
        {R"({"objects": [{"name": "P", "children": [{"name": ["X"]}]}]})",
         "T: object 'P/GameObject': field 'name': expected a text"},
        {R"({"objects": [{"name": "X", "components": [{"type": "UIButton", "onClick": [{"object": "X", "op": "Fly"}]}]}]})",
         "T: object 'X': field 'onClick': 'X' has no operation 'Fly'"},
        {R"({"objects": [{"name": "X", "colour": 1}]})", "T: object 'X': field 'colour': unknown object entry"},
        {R"({"objects": 5})", "T: a scene needs an \"objects\" list"},
    };
    for (const Case& c : cases) {
        auto r = platform::loadSceneText(engine, "T", c.text);
        EXPECT_EQ(testsupport::errorText(r), c.error) << c.text;
    }
    // The line break ends the comment, so the closing brackets after it still count.
    auto r = platform::loadSceneText(engine, "T", "{ \"objects\": [ // comments are allowed\n ] }");
    EXPECT_TRUE(r) << testsupport::errorText(r);
    r = platform::loadSceneText(engine, "T", "{ \"objects\": [ ");
    EXPECT_EQ(testsupport::errorText(r).rfind("T: not valid JSON", 0), 0u) << testsupport::errorText(r);
}

// Nesting deep enough to exhaust the stack of a recursive reader is refused while reading.
TEST_F(EngineTest, SceneNestingHasALimitThatNamesTheObject) {
    auto chain = [](int depth) {
        std::string text = R"({"objects": [)";
        for (int i = 0; i < depth; ++i) text += R"({"name": "N", "children": [)";
        for (int i = 0; i < depth; ++i) text += "]}";
        return text + "]}";
    };
    EXPECT_TRUE(platform::loadSceneText(engine, "T", chain(platform::kMaxObjectDepth)));
    // The path has 64 names: the deepest object allowed is the one blamed, for its children field.
    std::string path = "N";
    for (int i = 1; i < platform::kMaxObjectDepth; ++i) path += "/N";
    // One level too many and 30000 give the same message, as reading stops at the first level
    // beyond the limit.
    for (int depth : {platform::kMaxObjectDepth + 1, 30000}) {
        auto r = platform::loadSceneText(engine, "T", chain(depth));
        EXPECT_EQ(testsupport::errorText(r), "T: object '" + path + "': field 'children': objects nested deeper than 64 levels");
    }
    // The list is never closed, yet the error is about depth and not invalid JSON: reading stops
    // before the end of the text.
    std::string deepList = R"({"objects": [{"name": "X", "components": [{"type": "Recorder", "label": )" +
                           std::string(100000, '[');
    EXPECT_EQ(testsupport::errorText(platform::loadSceneText(engine, "T", deepList)),
              "T: object 'X': field 'label': nested deeper than 160 levels");
}

TEST_F(EngineTest, LookupsFollowSceneOrderAndSkipInactiveObjects) {
    ASSERT_TRUE(engine.loadSceneNow("First"));
    platform::Scene& s = *engine.scene();
    auto team = s.findAllWithTag("Team");
    ASSERT_EQ(team.size(), 3u);
    EXPECT_EQ(team[0]->name, "A");
    EXPECT_EQ(team[1]->name, "A1");
    EXPECT_EQ(team[2]->name, "B");
    // find() passes over inactive objects; findPath() does not, and so can reach one to activate
    // it.
    EXPECT_EQ(s.find("Hidden"), nullptr);
    ASSERT_NE(s.findPath("Hidden"), nullptr);
    take();
    s.findPath("Hidden")->setActive(true);
    // awake is put off until an object is first activated.
    EXPECT_EQ(take(), (std::vector<std::string>{"Hidden.awake", "Hidden.onEnable"}));
    EXPECT_EQ(s.findAllWithTag("Team").size(), 4u);
}

TEST_F(EngineTest, InstantiateCopiesTheTreeAndPointsReferencesIntoTheCopy) {
    ASSERT_TRUE(engine.loadSceneNow("First"));
    platform::Scene& s = *engine.scene();
    // Points inside the tree to be copied, so the copy's child must end up with the copy's A and
    // not the original.
    s.findPath("A/A1")->getComponent<Recorder>()->partner = s.findPath("A")->getComponent<Recorder>();
    take();
    platform::GameObject& copy = s.instantiate(*s.findPath("A"), {5, 0, -0.5}, platform::Quat::identity());
    EXPECT_EQ(take(), (std::vector<std::string>{"A.awake", "A1.awake", "A.onEnable", "A1.onEnable"}));
    auto* child = copy.transform().find("A1");
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->gameObject().getComponent<Recorder>()->partner, copy.getComponent<Recorder>());
    EXPECT_FLOAT_EQ(child->position().x, 5);
    EXPECT_EQ(s.findAllWithTag("Team").size(), 5u);

    s.destroy(copy, 0.5);
    // 29 frames fall short of the half second; the thirtieth removes the copy, so copy and child
    // must not be used after it.
    for (int i = 0; i < 29; ++i) engine.frame(kFrame);
    EXPECT_EQ(s.findAllWithTag("Team").size(), 5u);
    engine.frame(kFrame);
    EXPECT_EQ(s.findAllWithTag("Team").size(), 3u) << "the copy and its child are gone after half a second";
}

TEST_F(EngineTest, ButtonsCallTheirBoundOperationsUnlessNotInteractable) {
    ASSERT_TRUE(engine.loadSceneNow("First"));
    auto* button = engine.scene()->find("Button")->getComponent<platform::UIButton>();
    take();
    EXPECT_TRUE(button->click());
    EXPECT_EQ(recorder("B").pokes, 1);
    EXPECT_EQ(take(), (std::vector<std::string>{"B.Poke", "B.Say hello"}));
    button->interactable = false;
    EXPECT_FALSE(button->click());
    EXPECT_EQ(recorder("B").pokes, 1);
}

TEST_F(EngineTest, SavePointsRunOnSceneChangeAndEveryFewSeconds) {
    int saves = 0;
    engine.addSavePoint([&] { ++saves; });
    ASSERT_TRUE(engine.loadSceneNow("First"));
    EXPECT_EQ(saves, 1);
    engine.time().timeScale = 0;  // wall time, not game time
    // 300 frames are five seconds, which bring exactly one more save.
    for (int i = 0; i < 60 * 5; ++i) engine.frame(kFrame);
    EXPECT_EQ(saves, 2);
}

// A flood of touches that never end: the screen holds the last ten, found as quickly as
// ever, the first one dropped said so once, and a touch that ends goes as before.
TEST(Touches, BeyondTenTheOldestThatNeverEndedIsDroppedWithOneLogLine) {
    platform::LogCapture log;
    platform::Input input;
    // Every id is new: three frames of 4096 begin 12288 touches, ids 0 to 12287, so ids 12278 to
    // 12287 remain.
    for (int frame = 0; frame < 3; ++frame) {
        for (int id = 0; id < 4096; ++id)
            input.queueTouch(frame * 4096 + id, {static_cast<float>(id), 1}, platform::TouchPhase::Began);
        input.beginFrame();
    }
    ASSERT_EQ(input.touches().size(), platform::Input::kMostTouches);
    EXPECT_EQ(input.touches().front().id, 3 * 4096 - 10) << "the newest are kept, in the order they began";
    // Dropping goes on in all three frames, but is logged once.
    EXPECT_EQ(std::ranges::count_if(log.lines(), [](const std::string& l) { return l.starts_with("input: more than 10 touches"); }),
              1);

    input.queueTouch(3 * 4096 - 1, {5, 5}, platform::TouchPhase::Moved);
    input.queueTouch(3 * 4096 - 2, {6, 6}, platform::TouchPhase::Ended);
    input.beginFrame();
    EXPECT_EQ(input.touches().back().phase, platform::TouchPhase::Moved);
    // With nothing queued, the ended touch is gone after this call and the moved one turns
    // Stationary.
    input.beginFrame();
    EXPECT_EQ(input.touches().size(), platform::Input::kMostTouches - 1) << "the ended touch is gone";
    EXPECT_EQ(input.touches().back().phase, platform::TouchPhase::Stationary);
}

}  // namespace
