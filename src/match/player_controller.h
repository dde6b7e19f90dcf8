#pragma once
// The flick control of a human-controlled unit (tags "Player" and "Player_2"): press the
// unit, pull back to aim and set the power, release to flick. It draws the unit's
// selection ring while its side may move.
//
// The engine's pointer presses the unit, except on a crazy table of two players, where both
// sides flick at once: there side two's units answer side two's own pointer alone (see
// SideTwoPointer), measure the pull from its follower, show their own set of aiming aids and
// flick once per turn opening on side two's flag (`opponentCanShoot`), side one's on its own.
#include <optional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/not_copied.h"

namespace Drovane {

class GlobalGameManager;

class playerController : public platform::Component {
public:

    int unitIndex = 0;
    platform::GameObject* selectionCircle = nullptr;

    float currentDistance = 0;  // from the unit to the pointer follower
    float safeDistance = 0;     // currentDistance capped at maxDistance
    float pwr = 0.1f;
    platform::Vec3 shootDirectionVector;  // unit vector toward the pointer follower

    // Shared aiming objects, found by tag.
    platform::GameObject* helperBegin = nullptr;  // pointer follower
    platform::GameObject* helperEnd = nullptr;    // the pointer mirrored through the unit
    platform::GameObject* arrowPlane = nullptr;   // power arrow
    platform::GameObject* shootCircle = nullptr;  // power ring
    platform::GameObject* aimPivot = nullptr;
    platform::GameObject* aimArrow = nullptr;
    platform::GameObject* aimArrowBody = nullptr;
    platform::GameObject* gameController = nullptr;

    void describe(platform::Fields& f) override;
    void awake() override;
    void update() override;
    void onMouseDown() override;
    void onMouseDrag() override;
    void onMouseUp() override;
    // What the pointer of this unit's side does to it: the engine's pointer hooks above, or
    // side two's own pointer.
    void press();
    void drag();
    void release();

    void manageArrowTransform();

private:
    bool mayMove() const;  // this unit's side holds the turn
    bool& sideMayShoot() const;  // this unit's side has not flicked since its turn opened
    bool mayAim() const;   // the press began when this unit could be flicked, and still can
    void showAids(bool on);
    // The team whose attributes apply to this unit now, if any. Any stored id counts,
    // negative ones too: the team table answers ids outside it with its default row.
    std::optional<int> activeTeam() const;
    // A press that began in the other side's turn, or after the final whistle, stays dead
    // until it is let go, so a finger held across the turn change does not flick.
    bool pressArmed_ = false;
    // Side two's unit on a crazy table of two players: side two's own pointer drives it.
    bool ownPointer_ = false;
    // The side the unit's tag puts it on, read on waking: 1 "Player", 2 "Player_2", 0 neither.
    int side_ = 0;
    // Whether the selection ring was last shown: it is redrawn only when that changes.
    platform::NotCopied<std::optional<bool>> ringShown_;
};

}  // namespace Drovane
