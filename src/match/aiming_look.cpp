/*
 * Draws two aiming aids. The gauge changes when it is told a new pull share, while the band works
 * out its own place, turn and length in each lateUpdate from the two objects it joins.
 */
#include "match/aiming_look.h"

#include <cmath>

#include "platform/core/object.h"
#include "platform/core/portable_math.h"
#include "platform/ui/render.h"

namespace Drovane {

void PowerGauge::describe(platform::Fields& f) {
    f.field("fill", fill);
    f.field("color", color);
    f.field("fullColor", fullColor);
}

void PowerGauge::show(float share) {
    if (!fill) return;
    const float s = platform::clamp(share, 0, 1);
    // A share of 0.9995 fills the ring and takes the full colour; 0.99 stays a partial ring in the
    // normal one.
    fill->fill = s >= kFull ? 1 : s;
    fill->material.color = s >= kFull ? fullColor : color;
}

void PullBand::describe(platform::Fields& f) {
    f.field("from", from);
    f.field("to", to);
    f.field("shownWith", shownWith);
    f.field("width", width);
}

void PullBand::lateUpdate() {
    auto* look = gameObject().getComponent<platform::Renderer>();
    if (!look) return;
    const bool on = from && to && shownWith && shownWith->enabled() && shownWith->gameObject().activeInHierarchy();
    look->setEnabled(on);
    if (!on) return;
    const platform::Vec3 a = from->transform().position(), b = to->transform().position();
    const float dx = b.x - a.x, dy = b.y - a.y;
    // Depth is left out: from (0, 0) to (3, 4) the band is 5 long, centred on (1.5, 2) and turned
    // by about 53 degrees.
    const float length = std::sqrt(dx * dx + dy * dy);
    // Just behind the arrows, so they stay on top where they cross it.
    transform().setPosition({(a.x + b.x) / 2, (a.y + b.y) / 2, a.z + 0.005f});
    transform().setRotation(platform::Quat::euler({0, 0, platform::degrees(platform::portable::atan2(dy, dx))}));
    transform().setLocalScale({length, width, 1});
}

}  // namespace Drovane
