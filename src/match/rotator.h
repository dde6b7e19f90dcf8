#pragma once
// Spins its object about the viewing axis at a steady rate of game time: the turn follows
// the game clock, so it stands still while the match is paused.
#include "platform/core/component.h"

namespace Drovane {

class Rotator : public platform::Component {
public:
    int dir = 1;     // +1 or -1: the sense of rotation
    int speed = 0;   // degrees per second

    void describe(platform::Fields& f) override;
    void update() override;
};

}  // namespace Drovane
