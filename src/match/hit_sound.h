#pragma once
// Soft hits of a unit against the border, a post or another unit, as loud as the impact
// is fast. Slow touches make none, and hits close together play one sound, so a pile-up
// never turns into noise. The ball's own contact sound is the flick control's.
#include "platform/core/asset_names.h"
#include "platform/core/component.h"

namespace Drovane {

class HitSound : public platform::Component {
public:
    platform::SoundRef wallHit;
    platform::SoundRef unitHit;
    float quietSpeed = 1.5f;  // table units a second: slower contacts are silent
    float loudSpeed = 14;     // at this speed and above, `volume`
    float volume = 0.7f;

    // Hits of every unit closer together than this play as one.
    static constexpr double kGap = 0.06;

    void describe(platform::Fields& f) override;
    void onCollisionEnter(const platform::Collision& collision) override;

    // The volume of a hit at that speed: 0 up to quietSpeed, rising to `volume`.
    float volumeAt(float speed) const;
};

}  // namespace Drovane
