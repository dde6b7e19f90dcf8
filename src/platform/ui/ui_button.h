#pragma once
// A button on the UI canvas, clicked by the pointer stage (pointer.h). A click calls every
// bound operation in order, unless the button is not interactable or not active.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform {

class UIButton : public Component {
public:
    bool interactable = true;
    std::vector<OpBinding> onClick;
    Vec3 size{200, 80, 0};  // canvas pixels, centred on the object's position
    // A button that cannot be pressed is drawn greyed, unless the page says why itself (an
    // item already owned reads as owned, not as out of reach).
    bool greyWhenNotInteractable = true;

    void describe(Fields& f) override {
        f.field("interactable", interactable);
        f.field("onClick", onClick);
        f.field("size", size);
        f.field("greyWhenNotInteractable", greyWhenNotInteractable);
    }
    // True when the click was taken.
    bool click();
};

}  // namespace platform
