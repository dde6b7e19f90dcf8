#pragma once
// On each unit that can keep goal on the penalty table. Every frame it works out whether
// its unit keeps goal this round; the computer's keeper sweeps across the goal mouth on
// its own, the human's follows the finger that holds it and snaps back to the middle of the
// goal when the finger lifts. No keeper moves before the start delay, during a goal or
// after the match.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform {
class Camera;
}

namespace Drovane {

class GoalKeeperController : public platform::Component {
public:
    // The human keeper stays on the goal line between these.
    static constexpr float kLowestY = -7, kHighestY = 6;
    // Each automatic sweep heads to a y up to this far on the other side of the centre line.
    static constexpr float kSweepReach = 4;

    bool isGoalkeeper = false;
    float moveSpeed = 1.2f;  // sweeps per second of the automatic keeper
    bool canMove = false;    // the start delay is over and no sweep runs
    float startDelay = 3;    // seconds after the table starts before a keeper may move
    bool showOnceFlag = false;  // the human has dragged the keeper: the hint is gone for good
    platform::GameObject* penaltyHelperArrow = nullptr;  // tag "PenaltyHelperArrow"
    platform::Camera* cam = nullptr;                     // the main camera

    void describe(platform::Fields& f) override;
    void awake() override;
    void start() override;
    void update() override;

    // Puts the unit on the keeper spot.
    void resetGkPosition();

private:
    bool dragging_ = false;
    bool automatic() const;  // the computer's side (or a second human's) keeps on its own
    bool mayMove() const;    // no goal being played out and the match still on
    platform::Sequence enableAfterDelay();
    platform::Sequence sweep();
    void humanKeeperStep();
    platform::Sequence dragLoop();
};

}  // namespace Drovane
