#pragma once
// Dresses the pitch in the field look chosen on the set-up screen, or a random one in a
// tournament match.
#include <vector>

#include "platform/core/asset_names.h"
#include "platform/core/component.h"

namespace Drovane {

class SoccerFieldBgController : public platform::Component {
public:
    std::vector<platform::MaterialRef> availableFields;  // field looks by field id
    int selectedFieldId = 0;
    int randomFieldId = 0;

    void describe(platform::Fields& f) override;
    void start() override;

private:
    void dress(int fieldId);
};

}  // namespace Drovane
