/*
 * Looks up a team's name by id in the list for the current language.
 */
#include "frontend/team_names.h"

#include "store/language_switch.h"

namespace Drovane {

void TeamNames::describe(platform::Fields& f) {
    f.field("teamNames", teamNames);
    f.field("teamNames_CH", teamNames_CH);
}

const std::string* TeamNames::nameOf(int teamId) const {
    const auto& names = languageState().isChinese ? teamNames_CH : teamNames;
    // The negative test must come first, because the cast would turn -1 into a huge index.
    if (teamId < 0 || static_cast<std::size_t>(teamId) >= names.size()) return nullptr;
    return &names[static_cast<std::size_t>(teamId)];
}

}  // namespace Drovane
