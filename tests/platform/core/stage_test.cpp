// The frame stages visit only components that have the hook, in scene order, and follow
// what hooks change in the middle of a stage: activity, enabling, new components and
// objects, destruction and reparenting.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"

namespace {

using platform::Component;
using platform::GameObject;

std::vector<std::string> journal;

// Notes its updates; `act` runs first in the update of the frame it is armed for.
struct Actor : Component {
    std::string label;
    std::function<void()> act;
    void start() override { journal.push_back(label + ".start"); }
    void update() override {
        journal.push_back(label + ".update");
        if (auto a = std::exchange(act, nullptr)) a();
    }
};

// Has no per-frame hooks, so no stage should ever visit it.
struct Quiet : Component {};

struct StageTest : ::testing::Test {
    platform::Engine engine{"."};
    platform::Scene scene{engine, "Stages"};
    StageTest() {
        engine.registry().add<Actor>("Actor");
        journal.clear();
    }

    Actor& actor(const std::string& name, GameObject* parent = nullptr) {
        GameObject& o = scene.createObject(name, parent ? &parent->transform() : nullptr);
        auto& a = o.addComponent<Actor>();
        a.label = name;
        return a;
    }
    std::vector<std::string> frame() {
        journal.clear();
        engine.frame(1.0 / 60);  // the scene is not the engine's: only the clock moves
        scene.runStarts();
        scene.runUpdates();
        scene.runSequences();
        scene.runLateUpdates();
        scene.processDestroys();
        return journal;
    }
};

using Journal = std::vector<std::string>;

TEST_F(StageTest, ActivityAndEnablingChangedMidStageCountFromTheNextComponentOn) {
    Actor& a = actor("A");
    Actor& b = actor("B");
    Actor& c = actor("C");
    GameObject& holder = scene.createObject("Holder");
    Actor& d = actor("D", &holder);
    c.setEnabled(false);
    EXPECT_EQ(frame(), (Journal{"A.start", "B.start", "D.start", "A.update", "B.update", "D.update"}));

    // A, first in scene order, turns off B and the parent of D and turns C on.
    a.act = [&] {
        b.gameObject().setActive(false);
        holder.setActive(false);
        c.setEnabled(true);
    };
    EXPECT_EQ(frame(), (Journal{"A.update"})) << "B and D are off; C starts in the next frame's start stage";
    EXPECT_FALSE(d.gameObject().activeInHierarchy());
    EXPECT_EQ(frame(), (Journal{"C.start", "A.update", "C.update"}));

    // C, later in scene order, turns B back on: B is earlier and waits for the next frame.
    c.act = [&] { b.gameObject().setActive(true); };
    EXPECT_EQ(frame(), (Journal{"A.update", "C.update"}));
    EXPECT_EQ(frame(), (Journal{"A.update", "B.update", "C.update"}));

    // Moving D out from under the inactive holder makes it active again.
    d.gameObject().transform().setParent(nullptr);
    EXPECT_TRUE(d.gameObject().activeInHierarchy());
    EXPECT_EQ(frame(), (Journal{"A.update", "B.update", "C.update", "D.update"}));
}

TEST_F(StageTest, NewComponentsAndObjectsWaitForTheirStartAndDestroyedOnesLeaveAtTheFrameEnd) {
    Actor& a = actor("A");
    Actor& b = actor("B");
    actor("C");
    frame();

    // B makes a copy of A, adds a component to A (earlier) and one to itself, and destroys C.
    b.act = [&] {
        scene.instantiate(a.gameObject()).getComponent<Actor>()->label = "A-copy";
        a.gameObject().addComponent<Actor>().label = "A2";
        b.gameObject().addComponent<Actor>().label = "B2";
        scene.destroy(*scene.find("C"));
    };
    EXPECT_EQ(frame(), (Journal{"A.update", "B.update", "C.update"})) << "C goes at the end of the frame";
    EXPECT_EQ(frame(), (Journal{"A2.start", "B2.start", "A-copy.start", "A.update", "A2.update", "B.update", "B2.update",
                                "A-copy.update"}));
    EXPECT_EQ(scene.find("C"), nullptr);
}

TEST_F(StageTest, ComponentsWithoutFrameHooksAreOnNoStage) {
    GameObject& o = scene.createObject("Plain");
    Quiet& quiet = o.addComponent<Quiet>();
    EXPECT_EQ(quiet.stageHooks(), 0u);
    EXPECT_EQ(actor("A").stageHooks(), Component::kStart | Component::kUpdate);
    frame();
    EXPECT_EQ(frame(), Journal{"A.update"});
}

TEST_F(StageTest, ARestingComponentIsPassedByUntilItStopsRestingAndCopiesDoNotRest) {
    Actor& a = actor("A");
    Actor& b = actor("B");
    frame();
    b.setResting(true);
    EXPECT_EQ(frame(), Journal{"A.update"});
    EXPECT_EQ(frame(), Journal{"A.update"}) << "it rests for as long as it says so";

    Actor& copy = *scene.instantiate(b.gameObject()).getComponent<Actor>();
    copy.label = "B-copy";
    EXPECT_EQ(frame(), (Journal{"B-copy.start", "A.update", "B-copy.update"})) << "a copy starts afresh, awake";

    // A, earlier in scene order, wakes B in the middle of the stage: B runs in the same pass.
    a.act = [&] { b.setResting(false); };
    EXPECT_EQ(frame(), (Journal{"A.update", "B.update", "B-copy.update"}));
}

TEST_F(StageTest, ComponentsLeavingAndComingBackMidStageSkipNoOtherAndRunOnceAPass) {
    Actor& a = actor("A");
    Actor& b = actor("B");
    Actor& c = actor("C");
    Actor& d = actor("D");
    frame();

    // B turns itself off and on again, and lets D, later in scene order, rest and wake.
    b.act = [&] {
        b.gameObject().setActive(false);
        b.gameObject().setActive(true);
        d.setResting(true);
        d.setResting(false);
    };
    EXPECT_EQ(frame(), (Journal{"A.update", "B.update", "C.update", "D.update"}));

    // C disables A, which has run, and rests itself: D, after both, still runs.
    c.act = [&] {
        a.setEnabled(false);
        c.setResting(true);
    };
    EXPECT_EQ(frame(), (Journal{"A.update", "B.update", "C.update", "D.update"}));
    EXPECT_EQ(frame(), (Journal{"B.update", "D.update"}));
}

platform::Sequence noteFrames(std::string label, int frames) {
    for (int i = 0; i < frames; ++i) {
        journal.push_back(label + ".seq");
        co_await platform::nextFrame{};
    }
}

TEST_F(StageTest, SequencesStartedByOtherSequencesRunInSceneOrder) {
    Actor& a = actor("A");
    Actor& b = actor("B");
    frame();
    auto starter = [](Actor& self, Actor& other) -> platform::Sequence {
        co_await platform::nextFrame{};
        other.startSequence(noteFrames(other.label, 2));
        self.startSequence(noteFrames(self.label, 1));
    };
    b.startSequence(starter(b, a));
    EXPECT_EQ(frame(), (Journal{"A.update", "B.update", "A.seq", "B.seq"}))
        << "both ran up to their first wait when started";
    EXPECT_EQ(frame(), (Journal{"A.update", "B.update", "A.seq"})) << "A, earlier, resumes first; B's is over";
    EXPECT_EQ(frame(), (Journal{"A.update", "B.update"}));
}

}  // namespace
