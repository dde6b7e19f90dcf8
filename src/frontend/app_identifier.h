#pragma once
// The label with the application's product name and version: before its first frame it
// writes "NAME  VERSION" (two spaces) into its text widget.
#include "platform/core/component.h"

namespace platform {
class UIText;
}

namespace Drovane {

class APPidentifier : public platform::Component {
public:
    platform::UIText* identifiertext = nullptr;

    void describe(platform::Fields& f) override;
    void start() override;
};

}  // namespace Drovane
