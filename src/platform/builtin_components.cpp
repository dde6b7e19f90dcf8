#include "platform/builtin_components.h"

#include "platform/registry.h"
#include "platform/ui_button.h"

namespace platform {

void registerBuiltinComponents(ComponentRegistry& r) {
    r.add<UIButton>("UIButton");
}

}  // namespace platform
