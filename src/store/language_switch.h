#pragma once
// The display language. `isChinese` is class-wide, true (Traditional Chinese) at every start
// and never stored. The component shows one of a pair of page elements: `en` when the
// flag is false, `ch` when it is true; ToggleLanguage flips the flag and its own pair.
#include "platform/core/component.h"

namespace Drovane {

// The class-wide state of the display language. The member initialiser is the value a fresh
// run starts with, and resetClassWideState() puts a fresh one in its place.
struct LanguageState {
    bool isChinese = true;
};

// The one instance.
LanguageState& languageState();

class LanguageSwitch : public platform::Component {
public:
    platform::GameObject* en = nullptr;
    platform::GameObject* ch = nullptr;

    void describe(platform::Fields& f) override;
    void ops(platform::Ops& o) override;
    void awake() override { showVariant(); }

    void ToggleLanguage();

private:
    void showVariant();
};

// A text the player reads, in both display languages.
struct Bilingual {
    const char* chinese;
    const char* english;

    // The variant of the display language at the moment it is asked for.
    const char* shown() const { return languageState().isChinese ? chinese : english; }
};

}  // namespace Drovane
