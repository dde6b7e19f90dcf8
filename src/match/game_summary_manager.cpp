/*
 * Fills the summary page from two sources: the settings store for the teams' flags and the shared
 * match state for the counts. Everything is read once, when showSummary is called, so a count that
 * changes later does not show until the next call.
 */
#include "match/game_summary_manager.h"

#include <string>

#include "match/global_game_manager.h"
#include "match/match_state.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/ui/render.h"
#include "platform/ui/ui.h"
#include "store/keys.h"
#include "store/settings_store.h"

namespace Drovane {

namespace {
// A text that is not set is skipped, so a page may leave out some of the counts.
void show(platform::UIText* text, int value) {
    if (text) text->text = std::to_string(value);
}
}  // namespace

void GameSummaryManager::describe(platform::Fields& f) {
    f.field("availableFlags", availableFlags);
    f.field("uiP1Flag", uiP1Flag);
    f.field("uiP2Flag", uiP2Flag);
    f.field("uiP1Goals", uiP1Goals);
    f.field("uiP2Goals", uiP2Goals);
    f.field("uiP1Shoots", uiP1Shoots);
    f.field("uiP2Shoots", uiP2Shoots);
    f.field("uiP1Pass", uiP1Pass);
    f.field("uiP2Pass", uiP2Pass);
    f.field("uiP1ShootsToGate", uiP1ShootsToGate);
    f.field("uiP2ShootsToGate", uiP2ShootsToGate);
}

void GameSummaryManager::showSummary() {
    const SettingsStore& store = engine().services().get<SettingsStore>();
    showFlag(uiP1Flag, store.readInt(keys::PlayerFlag));
    // A tournament writes only the opponent's flag per match.
    const bool tournament = store.readInt(keys::IsTournament) != 0;
    // Outside a tournament the second side's team is read from its own key, so a flag left from an
    // earlier tournament match is not shown.
    showFlag(uiP2Flag, store.readInt(tournament ? keys::OpponentFlag : keys::Player2Flag));

    show(uiP1Goals, matchState().playerGoals);
    show(uiP2Goals, matchState().opponentGoals);
    show(uiP1Shoots, matchState().playerShoots);
    show(uiP2Shoots, matchState().opponentShoots);
    show(uiP1Pass, matchState().playerPasses);
    show(uiP2Pass, matchState().opponentPasses);
    show(uiP1ShootsToGate, matchState().playerShootToGate);
    show(uiP2ShootsToGate, matchState().opponentShootToGate);
}

void GameSummaryManager::showFlag(platform::GameObject* flagObject, int teamId) {
    // An id outside the list keeps the picture already there.
    if (!flagObject || teamId < 0 || static_cast<std::size_t>(teamId) >= availableFlags.size()) return;
    const platform::TextureRef& flag = availableFlags[static_cast<std::size_t>(teamId)];
    // A renderer found by the child search wins; the image is looked for only when there is none,
    // and only on the object itself.
    if (auto* look = flagObject->getComponentInChildren<platform::Renderer>())
        look->material.mainTexture = flag;
    else if (auto* image = flagObject->getComponent<platform::UIImage>())
        image->texture = flag;
}

}  // namespace Drovane
