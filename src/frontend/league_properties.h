#pragma once
// One league button's record: the league's id, entry fee, prize and match length, set per
// button in the scene, and the button's three labels, written in the display language
// before its first frame. The button's click calls LoadLeague here, which hands this record
// to the screen's LeagueController.
#include "platform/core/component.h"

namespace platform {
class UIText;
}

namespace Drovane {

class LeagueController;

class LeagueProperties : public platform::Component {
public:
    int leagueID = 1;
    int leagueEntryfee = 50;
    int leaguePrize = 100;
    int leagueDuration = 120;  // seconds
    platform::UIText* leagueEntreFeeUI = nullptr;
    platform::UIText* leaguePrizeUI = nullptr;
    platform::UIText* leagueDurationUI = nullptr;
    LeagueController* controller = nullptr;

    void describe(platform::Fields& f) override;
    void ops(platform::Ops& o) override;
    void start() override;
};

}  // namespace Drovane
