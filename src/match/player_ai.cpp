/*
 * Reads each human side's formation and flag from the settings into the match state, dresses the
 * units found by tag, and starts the slide to their places. init has to come before
 * kickOffPlacement, which reads the teams and formations that init has stored. The second side is
 * handled only in game mode 1.
 */
#include "match/player_ai.h"

#include "match/global_game_manager.h"
#include "match/match_state.h"
#include "match/player_controller.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/ui/render.h"
#include "store/keys.h"
#include "store/settings_store.h"

namespace Drovane {

void PlayerAI::describe(platform::Fields& f) { f.field("availableFlags", availableFlags); }

void PlayerAI::start() {
    init();
    kickOffPlacement();
}

platform::Sequence PlayerAI::changeFormation(Team team, int formationId, float speed, int direction) {
    return slideIntoFormation(time(), std::move(team), formationId, speed, direction);
}

platform::Sequence PlayerAI::goToPosition(Team units, platform::Vec3 destination, float speed) {
    return slideToSpot(time(), std::move(units), destination, speed);
}

void PlayerAI::init() {
    const SettingsStore& store = engine().services().get<SettingsStore>();
    matchState().playerFormation = store.readInt(keys::PlayerFormation, 0);
    matchState().playerFlag = store.readInt(keys::PlayerFlag, 0);
    matchState().playerTeam = scene().findAllWithTag("Player");
    dress(matchState().playerTeam, "PlayerUnit-", matchState().playerFlag);
    // Emptied before the mode check, so outside mode 1 no units found earlier stay listed as a
    // second side.
    matchState().player2Team.clear();
    if (matchState().gameMode != 1) return;
    matchState().player2Formation = store.readInt(keys::Player2Formation, 0);
    // The fallback is 1 here and 0 for side one, so two sides without a stored choice do not share
    // a flag id.
    matchState().player2Flag = store.readInt(keys::Player2Flag, 1);
    matchState().player2Team = scene().findAllWithTag("Player_2");
    dress(matchState().player2Team, "Player2Unit-", matchState().player2Flag);
}

void PlayerAI::dress(const Team& team, const char* namePrefix, int flag) {
    // Numbers follow the order in which the tag search returned the units: in side one the third,
    // i = 2, becomes PlayerUnit-3 with unitIndex 3. A flag id outside availableFlags, negative
    // ones included, leaves the unit's texture unchanged.
    for (std::size_t i = 0; i < team.size(); ++i) {
        platform::GameObject& unit = *team[i];
        const int number = static_cast<int>(i) + 1;
        unit.name = namePrefix + std::to_string(number);
        if (auto* control = unit.getComponent<playerController>()) control->unitIndex = number;
        auto* look = unit.getComponentInChildren<platform::Renderer>();
        if (look && flag >= 0 && static_cast<std::size_t>(flag) < availableFlags.size())
            look->material.mainTexture = availableFlags[static_cast<std::size_t>(flag)];
    }
}

void PlayerAI::kickOffPlacement() {
    const bool penalty = matchState().isPenaltyKick;
    if (penalty)
        startSequence(goToPosition(matchState().playerTeam, matchState().playerDestination, 1));
    else
        startSequence(changeFormation(matchState().playerTeam, matchState().playerFormation, 1, 1));
    if (matchState().gameMode != 1) return;
    if (penalty)
        startSequence(goToPosition(matchState().player2Team, matchState().AIDestination, 1));
    else
        startSequence(changeFormation(matchState().player2Team, matchState().player2Formation, 1, -1));
}

}  // namespace Drovane
