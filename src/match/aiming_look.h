#pragma once
// How the aim reads at a glance, beyond where the flick control puts its objects: the power
// ring lights up clockwise with the pull and changes colour at the longest pull that still
// adds power, and a band stretches from the pulled unit to the finger.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform {
class Renderer;
}

namespace Drovane {

// On the power ring. The flick control tells it how far the pull has gone toward the cap.
class PowerGauge : public platform::Component {
public:
    platform::Renderer* fill = nullptr;  // the lit part of the ring
    platform::Color color{1, 0.84f, 0.25f, 1};
    platform::Color fullColor{1, 0.23f, 0.19f, 1};

    // A pull this close to the cap counts as there: the pointer rarely lands on it exactly.
    static constexpr float kFull = 0.999f;

    void describe(platform::Fields& f) override;
    // share: the pull over the cap, 0 to 1.
    void show(float share);
};

// A band from `from` (the power arrow, which the flick control puts at the pulled unit) to
// `to` (the pointer follower), drawn while `shownWith` is.
class PullBand : public platform::Component {
public:
    platform::GameObject* from = nullptr;
    platform::GameObject* to = nullptr;
    platform::Renderer* shownWith = nullptr;
    float width = 0.3f;

    void describe(platform::Fields& f) override;
    void lateUpdate() override;
};

}  // namespace Drovane
