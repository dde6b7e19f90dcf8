#pragma once
// The teams' names in both languages, by team id: written once, in the team_names part, and
// read by every page that names a team (the set-up screen, the team shop).
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace Drovane {

class TeamNames : public platform::Component {
public:
    std::vector<std::string> teamNames;
    std::vector<std::string> teamNames_CH;

    void describe(platform::Fields& f) override;

    // In the display language; null for an id the lists do not hold.
    const std::string* nameOf(int teamId) const;
};

}  // namespace Drovane
