/*
 * Plays a sound when this object hits a unit or a wall, louder the faster they meet, with the time
 * of the last one shared through MatchState.
 */
#include "match/hit_sound.h"

#include "match/match_state.h"
#include "platform/audio/audio.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/physics/physics.h"

namespace Drovane {

void HitSound::describe(platform::Fields& f) {
    f.field("wallHit", wallHit);
    f.field("unitHit", unitHit);
    f.field("quietSpeed", quietSpeed);
    f.field("loudSpeed", loudSpeed);
    f.field("volume", volume);
}

// With quietSpeed 1, loudSpeed 5 and volume 0.8, a speed of 3 gives 0.4. The second test keeps the
// divisor above zero.
float HitSound::volumeAt(float speed) const {
    if (speed <= quietSpeed || loudSpeed <= quietSpeed) return 0;
    return volume * platform::clamp((speed - quietSpeed) / (loudSpeed - quietSpeed), 0, 1);
}

void HitSound::onCollisionEnter(const platform::Collision& collision) {
    const platform::GameObject* other = collision.gameObject;
    if (!other) return;
    const std::string& tag = other->tag;
    if (tag == "ball") return;
    const bool unit = tag == "Player" || tag == "Player_2" || tag == "Opponent";
    // A wall is whatever has no unit tag and no body of its own.
    const bool wall = !unit && !other->getComponent<platform::RigidBody>();
    if (!unit && !wall) return;
    const platform::Vec3 v = collision.relativeVelocity;
    const float loudness = volumeAt(std::sqrt(v.x * v.x + v.y * v.y));
    if (loudness <= 0) return;
    const double now = time().time;
    // A negative time means no hit yet; one later than now, from a clock that started again, does
    // not silence this hit.
    if (matchState().lastHitAt >= 0 && now >= matchState().lastHitAt && now - matchState().lastHitAt < kGap) return;
    auto* audio = gameObject().getComponent<platform::AudioSource>();
    if (!audio) return;
    matchState().lastHitAt = now;
    audio->playOneShot(unit ? unitHit : wallHit, loudness);
}

}  // namespace Drovane
