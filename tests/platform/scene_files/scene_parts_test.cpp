/*
 * Loads small scenes from JSON text and checks what a scene gets when it places a part, a group of
 * objects that can be placed many times. The fixture gives an engine the folder of test scenes and
 * registers Recorder, whose label and partner fields show which value or reference ended up on
 * which object. Each test loads its text, asserts that the load succeeded or failed as expected,
 * and then looks objects up by path. One path may be written in the scene and another in a part,
 * so the tests compare addresses to see which copy a reference reached.
 */
#include <gtest/gtest.h>

#include "platform/builtin_components.h"
#include "platform/core/engine.h"
#include "platform/scene_files/scene_loader.h"
#include "platform/ui/ui_button.h"
#include "support/recorder.h"

using testsupport::Recorder;

namespace {

struct ScenePartsTest : ::testing::Test {
    platform::Engine engine{std::filesystem::path(TABLEFOOTBALL_SOURCE_DIR) / "tests/platform/scenes", 7};
    // Registration has to come before any load, since the loader finds the types named in the
    // JSON, UIButton and Recorder among them, through this registry.
    ScenePartsTest() {
        platform::registerBuiltinComponents(engine.registry());
        engine.registry().add<Recorder>("Recorder");
    }
    // The name "T" is what the expected error messages below begin with.
    platform::Result<std::unique_ptr<platform::Scene>> load(const std::string& text) { return platform::loadSceneText(engine, "T", text); }
    // Returns a reference so that tests can compare addresses: a partner check then tells this
    // copy's Inner from the Inner of another copy, which equal labels could not.
    static Recorder& at(platform::Scene& s, const std::string& path) {
        platform::GameObject* o = s.findPath(path);
        EXPECT_TRUE(o) << path;
        return *o->getComponent<Recorder>();
    }
};

// Two copies of one part stand side by side under Holder. The first is renamed and changed; the
// second gives neither name nor changes, so it is found under the part's own name, Pair, and shows
// that nothing leaked over from the first.
TEST_F(ScenePartsTest, APlacementCopiesThePartWithItsOwnPathsAndTheChangesItMakes) {
    auto r = load(R"({"objects": [
        {"name": "Target", "components": [{"type": "Recorder", "label": "target"}]},
        {"name": "Holder", "children": [
          {"part": "pair", "name": "Placed", "transform": {"position": [3, 4, 0]},
           "set": {"Inner/Recorder.label": "changed", "Inner/active": false, "Inner/Recorder.enabled": false, "Button/UIButton.onClick": [{"object": "Target", "op": "Poke"}]},
           "children": [{"name": "Extra"}]},
          {"part": "pair"}
        ]}]})");
    ASSERT_TRUE(r) << r.error();
    // One star opens the Result and the other the unique_ptr in it. r still owns the scene, so s
    // and everything reached through it last only as long as r.
    platform::Scene& s = **r;
    Recorder& root = at(s, "Holder/Placed");
    EXPECT_EQ(root.label, "root");
    EXPECT_EQ(root.partner, &at(s, "Holder/Placed/Inner"));
    EXPECT_EQ(at(s, "Holder/Placed/Inner").label, "changed");
    EXPECT_EQ(at(s, "Holder/Placed/Inner").partner, &root);
    EXPECT_FALSE(s.findPath("Holder/Placed/Inner")->activeSelf());
    EXPECT_FALSE(at(s, "Holder/Placed/Inner").enabled());
    EXPECT_TRUE(s.findPath("Holder/Placed/Extra"));
    EXPECT_FLOAT_EQ(s.findPath("Holder/Placed")->transform().localPosition().x, 3);
    // What the placement writes is a path of the scene; what the part writes, of the part.
    auto& changed = s.findPath("Holder/Placed/Button")->getComponent<platform::UIButton>()->onClick;
    // One entry, not two: the placement's list replaces the one the part writes, which the
    // unchanged copy below still has.
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].object, s.findPath("Target"));
    auto& own = s.findPath("Holder/Pair/Button")->getComponent<platform::UIButton>()->onClick;
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0].object, s.findPath("Holder/Pair"));
    EXPECT_EQ(at(s, "Holder/Pair").partner, &at(s, "Holder/Pair/Inner"));
}

// Two levels of files are at work: the scene changes the label of Held, while the label of
// Held/Inner is not in this text and so comes from the part files.
TEST_F(ScenePartsTest, PartsInsidePartsKeepTheirPathsRelativeToTheFileTheyAreWrittenIn) {
    auto r = load(R"({"objects": [{"part": "nest", "name": "Outer", "set": {"Held/Recorder.label": "outer"}}]})");
    ASSERT_TRUE(r) << r.error();
    platform::Scene& s = **r;
    EXPECT_EQ(at(s, "Outer/Held").label, "outer");
    EXPECT_EQ(at(s, "Outer/Held/Inner").label, "held");
    EXPECT_EQ(at(s, "Outer/Held").partner, &at(s, "Outer/Held/Inner"));
    EXPECT_EQ(at(s, "Outer/Held/Inner").partner, &at(s, "Outer/Held"));
}

TEST_F(ScenePartsTest, APartMayBeAVariantOfAnotherWithChangesOfItsOwn) {
    auto r = load(R"({"objects": [{"part": "pair_variant", "set": {"Inner/active": false}},
                                  {"part": "pair_variant", "name": "Second", "set": {"Inner/Recorder.label": "second"}}]})");
    ASSERT_TRUE(r) << r.error();
    platform::Scene& s = **r;
    EXPECT_EQ(at(s, "Variant/Inner").label, "variant");
    EXPECT_FALSE(s.findPath("Variant/Inner")->activeSelf());
    // The variant points the root's partner at the root itself, where a plain pair points it at
    // Inner. In the copy named Second the same reference must reach Second and not Variant.
    EXPECT_EQ(at(s, "Variant").partner, &at(s, "Variant"));
    EXPECT_EQ(at(s, "Second/Inner").label, "second");
    EXPECT_EQ(at(s, "Second").partner, &at(s, "Second"));
    EXPECT_EQ(at(s, "Second/Inner").partner, &at(s, "Second"));
}

TEST_F(ScenePartsTest, ErrorsNameTheScenePartPlacementAndField) {
    struct Case {
        // One entry of the objects array, put into a whole scene text by the loop below.
        const char* placement;
        // Matched as a piece of the message, so a case may give only the words that matter, as the
        // one for the part that places itself does.
        const char* error;
    };
    // Mistakes in the placement's own entries name the part and the object. The last case is well
    // formed but refers to an object the scene lacks, and its message names the object and field
    // without the part.
    const Case cases[] = {
        {R"({"part": "nothing"})", "T: object 'nothing': field 'part': no part file"},
        {R"({"part": "../First"})", "T: object '../First': field 'part': '../First' is not a part name (letters, digits, - and _)"},
        {R"({"part": "broken"})", "T: part 'broken': not valid JSON"},
        {R"({"part": "loop"})", "does a part place itself?"},
        {R"({"part": "pair", "name": "P", "set": {"Inner/Recorder.lable": "x"}})",
         "T: part 'pair': object 'P': field 'set.Inner/Recorder.lable': no such field on Recorder"},
        {R"({"part": "pair", "name": "P", "set": {"Inner/Recorder.label": 3}})",
         "T: part 'pair': object 'P': field 'set.Inner/Recorder.label': expected a text"},
        {R"({"part": "pair", "name": "P", "set": {"Outer/active": true}})",
         "T: part 'pair': object 'P': field 'set.Outer/active': no child 'Outer'"},
        {R"({"part": "pair", "name": "P", "set": {"Inner/UIButton.interactable": true}})",
         "T: part 'pair': object 'P': field 'set.Inner/UIButton.interactable': 'P/Inner' has no UIButton"},
        {R"({"part": "pair", "name": "P", "colour": 1})", "T: part 'pair': object 'P': field 'colour': unknown placement entry"},
        {R"({"part": "pair", "name": "P", "set": {"Recorder.partner": "Nowhere"}})", "T: object 'P': field 'partner': no object 'Nowhere'"},
    };
    for (const Case& c : cases) {
        auto r = load(std::string(R"({"objects": [)") + c.placement + "]}");
        ASSERT_FALSE(r) << c.placement;
        EXPECT_NE(r.error().find(c.error), std::string::npos) << c.placement << "\n  gave: " << r.error();
    }
}

}  // namespace
