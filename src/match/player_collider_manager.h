#pragma once
// The sound of a human-controlled unit striking the ball.
#include "platform/core/asset_names.h"
#include "platform/core/component.h"

namespace Drovane {

class playerColliderManager : public platform::Component {
public:
    platform::SoundRef unitsBallHit;

    void describe(platform::Fields& f) override;
    void onCollisionEnter(const platform::Collision& collision) override;
};

}  // namespace Drovane
