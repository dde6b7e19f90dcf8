#pragma once
// How a button of a pair of choices reads as the chosen one: its face in the chosen colour
// with the tick badge on it, or in the other colour without. The page that owns the choice
// says which; until then the button reads as `chosen` says.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace Drovane {

class ChosenLook : public platform::Component {
public:
    bool chosen = false;
    platform::Color chosenColour{1, 1, 1, 1};
    platform::Color otherColour{1, 1, 1, 1};
    platform::GameObject* tick = nullptr;

    void describe(platform::Fields& f) override;
    void awake() override;

    void setChosen(bool on);
};

}  // namespace Drovane
