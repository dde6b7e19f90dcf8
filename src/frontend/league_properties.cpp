/*
 * Fills in a league button's labels and passes its click on to the LeagueController, giving itself
 * as the record. start() reads the language once, so a later switch does not change labels already
 * written.
 */
#include "frontend/league_properties.h"

#include <string>

#include "frontend/league_controller.h"
#include "platform/ui/ui.h"
#include "store/language_switch.h"

namespace Drovane {

void LeagueProperties::describe(platform::Fields& f) {
    f.field("leagueID", leagueID);
    f.field("leagueEntryfee", leagueEntryfee);
    f.field("leaguePrize", leaguePrize);
    f.field("leagueDuration", leagueDuration);
    f.field("leagueEntreFeeUI", leagueEntreFeeUI);
    f.field("leaguePrizeUI", leaguePrizeUI);
    f.field("leagueDurationUI", leagueDurationUI);
    f.field("controller", controller);
}

void LeagueProperties::ops(platform::Ops& o) {
    o.op("LoadLeague", [this] {
        // Without a controller set in the scene, the click does nothing.
        if (controller) controller->LoadLeague(*this);
    });
}

void LeagueProperties::start() {
    const bool ch = languageState().isChinese;
    const std::string fee = std::to_string(leagueEntryfee), prize = std::to_string(leaguePrize),
                      length = std::to_string(leagueDuration);
    // Each label is optional by itself; a missing one does not stop the others from being written.
    if (leagueEntreFeeUI) leagueEntreFeeUI->text = (ch ? "參加費用: " : "Entry fee: ") + fee;
    if (leaguePrizeUI) leaguePrizeUI->text = (ch ? "獎金: " : "Prize: ") + prize;
    if (leagueDurationUI) leagueDurationUI->text = ch ? "比賽時間: " + length + " 秒" : "Duration: " + length + " Sec";
}

}  // namespace Drovane
