#pragma once
// What the match manager asks of the computer's side and of the penalty scoreboard. The
// components that play those parts derive from these; the manager finds them on their
// objects at the time of the call, so a table without them (two players) plays on.
#include <string>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/sequence.h"

namespace Drovane {

class ComputerSide {
public:
    virtual ~ComputerSide() = default;
    // The computer's units slide into a formation, mirrored for its side.
    virtual platform::Sequence changeFormation(int formationId, float speed) = 0;
    // The computer's first unit slides to a spot.
    virtual platform::Sequence goToPosition(platform::Vec3 destination, float speed) = 0;
};

class PenaltyScoreboard {
public:
    virtual ~PenaltyScoreboard() = default;
    // Records one kick ("Player", "Player_2" or "Opponent"; 1 a goal, 0 a miss) and moves
    // the shoot-out on; after the last kick it ends the match.
    virtual platform::Sequence updateResultArray(std::string player, int result) = 0;
};

// The first component of the object that plays the part, or null.
template <class Part>
Part* findPart(platform::GameObject* object) {
    if (!object) return nullptr;
    for (auto& c : object->components())
        if (auto* p = dynamic_cast<Part*>(c.get())) return p;
    return nullptr;
}

}  // namespace Drovane
