#include "store/language_switch.h"

#include "platform/core/class_state.h"
#include "platform/core/object.h"

namespace Drovane {

bool LanguageSwitch::isChinese = true;
const platform::StartValues kLanguageSwitchStart{LanguageSwitch::isChinese};

void LanguageSwitch::describe(platform::Fields& f) {
    f.field("en", en);
    f.field("ch", ch);
}

void LanguageSwitch::ops(platform::Ops& o) { o.op("ToggleLanguage", [this] { ToggleLanguage(); }); }

void LanguageSwitch::ToggleLanguage() {
    isChinese = !isChinese;
    showVariant();
}

void LanguageSwitch::showVariant() {
    if (en) en->setActive(!isChinese);
    if (ch) ch->setActive(isChinese);
}

}  // namespace Drovane
