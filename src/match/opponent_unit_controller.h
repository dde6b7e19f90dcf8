#pragma once
// On each of the computer's units: shows its selection ring during the computer's turn and
// sounds the ball contact.
#include "platform/core/asset_names.h"
#include "platform/core/component.h"
#include "platform/core/not_copied.h"

namespace platform {
class Renderer;
}

namespace Drovane {

class OpponentUnitController : public platform::Component {
public:
    int unitIndex = 0;                               // 1-5, given by the computer's line-up
    platform::GameObject* selectionCircle = nullptr;  // the ring under the unit
    platform::SoundRef unitsBallHit;

    void describe(platform::Fields& f) override;
    void update() override;
    void onCollisionEnter(const platform::Collision& c) override;

private:
    // The ring's look, found once.
    platform::NotCopied<platform::Renderer*> ring_;
};

}  // namespace Drovane
