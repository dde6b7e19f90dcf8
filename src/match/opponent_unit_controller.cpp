/*
 * Each frame the ring's renderer is switched on while the computer holds the turn and no goal has
 * been marked, and off otherwise. A collision with an object tagged ball plays the hit sound on
 * the unit's own audio source.
 */
#include "match/opponent_unit_controller.h"

#include "match/global_game_manager.h"
#include "match/match_state.h"
#include "platform/audio/audio.h"
#include "platform/audio/play_on_source.h"
#include "platform/core/object.h"
#include "platform/physics/physics.h"
#include "platform/ui/render.h"

namespace Drovane {

void OpponentUnitController::describe(platform::Fields& f) {
    f.field("unitIndex", unitIndex);
    f.field("selectionCircle", selectionCircle);
    f.field("unitsBallHit", unitsBallHit);
}

void OpponentUnitController::update() {
    if (!selectionCircle) return;
    // Looked up again each frame until a renderer is found at or under the ring, then kept.
    if (!ring_.value) ring_.value = selectionCircle->getComponentInChildren<platform::Renderer>();
    if (ring_.value) ring_.value->setEnabled(matchState().opponentsTurn && !matchState().goalHappened);
}

void OpponentUnitController::onCollisionEnter(const platform::Collision& c) {
    if (c.gameObject && c.gameObject->tag == "ball")
        playOnSource(gameObject().getComponent<platform::AudioSource>(), unitsBallHit);
}

}  // namespace Drovane
