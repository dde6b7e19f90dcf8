#include "frontend/pulse_animator.h"

#include "platform/core/object.h"
#include "platform/core/time.h"

namespace Drovane {

void PulseAnimator::start() {
    platform::Vec3 s = transform().localScale();
    startScaleX = s.x;
    startScaleY = s.y;
    endScaleX = startScaleX * intensity;
    endScaleY = startScaleY * intensity;
    animationFlag = true;
}

void PulseAnimator::update() {
    if (!animationFlag) return;
    animationFlag = false;
    startSequence(beat());
}

platform::Sequence PulseAnimator::ease(double rate, float fromX, float fromY, float toX, float toY) {
    double t = 0;
    do {
        // With 0.02 s frames, a rate of 5.5 and animSpeed 1, t gains 0.11 a frame, so the phase
        // ends on the tenth frame at 1.1.
        t += time().deltaTime * rate * animSpeed;
        float e = platform::smoothStep(static_cast<float>(t));
        platform::Vec3 s = transform().localScale();
        // at the end of the phase exactly the target size, whatever the rounding
        s.x = e >= 1 ? toX : fromX + (toX - fromX) * e;
        s.y = e >= 1 ? toY : fromY + (toY - fromY) * e;
        transform().setLocalScale(s);
        co_await platform::nextFrame();
    } while (t <= 1);
}

platform::Sequence PulseAnimator::beat() {
    co_await platform::waitSeconds(timing_.openingPause);
    co_await ease(timing_.growRate, startScaleX, startScaleY, endScaleX, endScaleY);
    if (transform().localScale().x >= endScaleX) co_await ease(timing_.shrinkRate, endScaleX, endScaleY, startScaleX, startScaleY);
    if (transform().localScale().x <= startScaleX) {
        co_await platform::waitSeconds(timing_.closingPause);
        animationFlag = true;
    }
}

void HeartBeatAnimationEffect::describe(platform::Fields& f) {
    f.field("intensity", intensity);
    f.field("animSpeed", animSpeed);
}

}  // namespace Drovane
