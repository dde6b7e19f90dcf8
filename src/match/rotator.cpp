#include "match/rotator.h"

#include <cmath>

#include "platform/core/object.h"
#include "platform/core/time.h"

namespace Drovane {

void Rotator::describe(platform::Fields& f) {
    f.field("dir", dir);
    f.field("speed", speed);
}

void Rotator::update() {
    // Whole turns dropped in double precision, so that a long session keeps a smooth spin.
    const double angle = std::fmod(time().time * speed * dir, 360.0);
    transform().setRotation(platform::Quat::euler({0, 180, static_cast<float>(angle)}));
}

}  // namespace Drovane
