#include "match/register.h"

#include "platform/inspect.h"
#include "platform/registry.h"

namespace Drovane {

void registerMatchComponents(platform::ComponentRegistry&, platform::Inspector&) {}

}  // namespace Drovane
