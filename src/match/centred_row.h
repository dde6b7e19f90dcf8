#pragma once
// Keeps a row of buttons centred on its page: the active ones stand `spacing` apart,
// centred on x = 0 of their parent, whichever of them a page shows.
#include <vector>

#include "platform/core/component.h"

namespace Drovane {

class CentredRow : public platform::Component {
public:
    std::vector<platform::GameObject*> items;
    float spacing = 6;

    void describe(platform::Fields& f) override;
    void lateUpdate() override;
};

}  // namespace Drovane
