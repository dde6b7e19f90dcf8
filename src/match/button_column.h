#pragma once
// Keeps a column of buttons closed up: the places its items stand at in the scene are its
// slots, top to bottom, and the active items take the first of them in order, so a page that
// hides one of them leaves no gap and a page that hides none looks as placed.
#include <vector>

#include "platform/core/component.h"

namespace Drovane {

class ButtonColumn : public platform::Component {
public:
    std::vector<platform::GameObject*> items;  // top to bottom

    void describe(platform::Fields& f) override;
    void awake() override;
    void lateUpdate() override;

private:
    std::vector<float> slots_;  // the items' heights as placed
};

}  // namespace Drovane
