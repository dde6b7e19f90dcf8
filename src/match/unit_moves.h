#pragma once
// Timed slides of a side's units, shared by both sides' line-ups. Each eases with the
// game's smooth step over 1 / speed seconds of game time (a time scale of 0 holds it), and
// the moved units' collision shapes are off while they slide.
#include <vector>

#include "platform/core/math.h"
#include "platform/core/sequence.h"
#include "platform/core/time.h"

namespace platform {
class GameObject;
}

namespace Drovane {

using Team = std::vector<platform::GameObject*>;

// Every unit of the list to its slot of the formation: slot i for the unit at index i, x
// multiplied by direction (+1 side one, -1 the side at positive x); z snaps to the
// formation plane at once. A unit beyond the fifth slides to the table's centre.
platform::Sequence slideIntoFormation(const platform::Time& time, Team units, int formationId, float speed,
                                      int direction);

// The first unit of the list to a spot, keeping its z; it is stopped first. Logs
// "<name> position is fixed.".
platform::Sequence slideToSpot(const platform::Time& time, Team units, platform::Vec3 destination, float speed);

void setCollidersEnabled(platform::GameObject& unit, bool on);

}  // namespace Drovane
