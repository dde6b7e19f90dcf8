/*
 * Flips the one class-wide language flag and shows whichever of a component's two page elements
 * matches it, both at awake and after a toggle.
 */
#include "store/language_switch.h"

#include "platform/core/class_state.h"
#include "platform/core/object.h"

namespace Drovane {

namespace {
platform::ClassWide<LanguageState> state;
}  // namespace

LanguageState& languageState() { return state.value; }

void LanguageSwitch::describe(platform::Fields& f) {
    f.field("en", en);
    f.field("ch", ch);
}

void LanguageSwitch::ops(platform::Ops& o) { o.op("ToggleLanguage", [this] { ToggleLanguage(); }); }

void LanguageSwitch::ToggleLanguage() {
    languageState().isChinese = !languageState().isChinese;
    showVariant();
}

void LanguageSwitch::showVariant() {
    // Either pointer may be null; that element is skipped and the other still follows the flag.
    if (en) en->setActive(!languageState().isChinese);
    if (ch) ch->setActive(languageState().isChinese);
}

}  // namespace Drovane
