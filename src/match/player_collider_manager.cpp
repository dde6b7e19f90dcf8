/*
 * Plays the unit's hit sound through its own audio source when it collides with an object tagged
 * ball; other contacts, and collisions that carry no object, are ignored.
 */
#include "match/player_collider_manager.h"

#include "platform/audio/audio.h"
#include "platform/audio/play_on_source.h"
#include "platform/core/object.h"
#include "platform/physics/physics.h"

namespace Drovane {

void playerColliderManager::describe(platform::Fields& f) { f.field("unitsBallHit", unitsBallHit); }

void playerColliderManager::onCollisionEnter(const platform::Collision& collision) {
    if (!collision.gameObject || collision.gameObject->tag != "ball") return;
    playOnSource(gameObject().getComponent<platform::AudioSource>(), unitsBallHit);
}

}  // namespace Drovane
