#pragma once
// A picture of a formation: the object's image is the whole table, and its first five
// children are the five units, placed when it is created where the formation puts side
// one's units (slot i on child i). The positions come from the formation table itself.
#include "platform/core/component.h"

namespace Drovane {

class FormationDiagram : public platform::Component {
public:
    int formationId = 0;

    void describe(platform::Fields& f) override;
    void awake() override;

    static constexpr float kTableLength = 34, kTableWidth = 19.1f;  // the table's picture
    static constexpr float kTableCentreY = -1;
};

}  // namespace Drovane
