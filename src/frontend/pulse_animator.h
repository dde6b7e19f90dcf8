#pragma once
// The pulse animators that make a button or badge beat: armed, then one beat (a pause,
// growing to intensity times the start size, shrinking back, a pause), then armed again.
// Width and height beat; the depth scale stays. Both animators share this design and
// differ in their timing.
#include "platform/core/component.h"
#include "platform/core/sequence.h"

namespace Drovane {

struct PulseTiming {
    double openingPause;  // seconds
    double growRate;      // progress per second
    double shrinkRate;
    double closingPause;
};

class PulseAnimator : public platform::Component {
public:
    void start() override;
    void update() override;

protected:
    explicit PulseAnimator(PulseTiming timing) : timing_(timing) {}
    PulseAnimator(const PulseAnimator&) = default;

    float intensity = 1.2f;
    float animSpeed = 1;

private:
    PulseTiming timing_;
    bool animationFlag = false;
    float startScaleX = 1, startScaleY = 1;
    float endScaleX = 1, endScaleY = 1;

    platform::Sequence beat();
    // One phase: progress from 0 by rate × animSpeed a frame until past 1, easing the
    // width and height from one size to the other.
    platform::Sequence ease(double rate, float fromX, float fromY, float toX, float toY);
};

// Beats quickly: 0.1 s pause, grows at 5.5 a second, shrinks at 2, 0.2 s pause. The scene
// may set intensity and animSpeed.
class HeartBeatAnimationEffect final : public PulseAnimator {
public:
    HeartBeatAnimationEffect() : PulseAnimator({0.1, 5.5, 2, 0.2}) {}
    void describe(platform::Fields& f) override;
};

// Beats slowly and evenly: 0.01 s pauses, grows and shrinks at 1.5 a second; always 1.2
// and 1.
class ScaleAnimator final : public PulseAnimator {
public:
    ScaleAnimator() : PulseAnimator({0.01, 1.5, 1.5, 0.01}) {}
};

}  // namespace Drovane
