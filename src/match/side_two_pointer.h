#pragma once
// Side two's own pointer on a crazy table played by two devices, where both sides flick at
// once: the engine's pointer is side one's, and side two's press on the table reaches it as
// a touch of an id no device gives (the match's input merge makes it). This keeps its object,
// side two's pointer follower, under that touch on the playing plane, and gives the unit of
// side two that the touch began on the press, drag and release that the engine's pointer
// stage gives side one's units: a touch that began anywhere else starts nothing.
#include "platform/core/component.h"

namespace Drovane {

class playerController;

class SideTwoPointer : public platform::Component {
public:
    // Devices number their touches from 0, and a message carrying a negative one is refused.
    static constexpr int kTouch = -1;

    float zOffset = -0.5f;  // the follower's fixed z

    void describe(platform::Fields& f) override;
    void update() override;

private:
    playerController* pressed_ = nullptr;
};

}  // namespace Drovane
