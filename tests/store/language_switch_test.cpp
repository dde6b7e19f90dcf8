/*
 * Loads a page holding two pairs of language variants and checks which object of each pair is
 * active. Waking the page applies the shared language flag to both pairs; a toggle flips the flag
 * but updates only the pair of the component it was called on.
 */
#include <gtest/gtest.h>

#include "platform/builtin_components.h"
#include "platform/core/engine.h"
#include "platform/scene_files/scene_loader.h"
#include "store/language_switch.h"
#include "store/store_components.h"

namespace {

using Drovane::LanguageSwitch;

// Two pages' language pairs; only the toggled pair changes at once.
constexpr const char* kPage = R"({"objects": [
  {"name": "TitleEn"}, {"name": "TitleCh"},
  {"name": "Title", "components": [{"type": "LanguageSwitch", "en": "TitleEn", "ch": "TitleCh"}]},
  {"name": "HintEn"}, {"name": "HintCh"},
  {"name": "Hint", "components": [{"type": "LanguageSwitch", "en": "HintEn", "ch": "HintCh"}]}
]})";

TEST(LanguageSwitch, ShowsTheVariantOfTheFlagAndTogglesOnlyItsOwnPair) {
    platform::Engine engine{"."};
    platform::registerBuiltinComponents(engine.registry());
    Drovane::registerStoreComponents(engine.registry(), engine.inspector());
    // The flag belongs to the whole program, not to the engine. The two toggles below cancel out
    // and leave it as it was found.
    ASSERT_TRUE(Drovane::languageState().isChinese) << "Chinese at every start";

    auto loaded = platform::loadSceneText(engine, "Page", kPage);
    ASSERT_TRUE(loaded) << loaded.error();
    platform::Scene& page = **loaded;
    page.wakeAll();
    // The lookup has to find inactive objects too, as half of each pair is switched off. A name
    // not on the page would crash here.
    auto shown = [&](const char* name) { return page.findPath(name)->activeSelf(); };
    EXPECT_TRUE(shown("TitleCh"));
    EXPECT_FALSE(shown("TitleEn"));

    auto* title = page.findPath("Title")->getComponent<LanguageSwitch>();
    title->ToggleLanguage();
    EXPECT_FALSE(Drovane::languageState().isChinese);
    EXPECT_TRUE(shown("TitleEn"));
    EXPECT_FALSE(shown("TitleCh"));
    EXPECT_TRUE(shown("HintCh")) << "the other pair changes when its page is next made";

    // Calls the same toggle by name and returns true when the operation was found.
    EXPECT_TRUE(title->invoke("ToggleLanguage"));
    EXPECT_TRUE(Drovane::languageState().isChinese);
    EXPECT_TRUE(shown("TitleCh"));
    EXPECT_FALSE(shown("TitleEn"));
}

}  // namespace
