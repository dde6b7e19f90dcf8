/*
 * Makes LanguageSwitch known to the registry by name and hands the inspector the address of the
 * shared language flag.
 */
#include "store/store_components.h"

#include "platform/core/inspect.h"
#include "platform/core/registry.h"
#include "store/language_switch.h"

namespace Drovane {

void registerStoreComponents(platform::ComponentRegistry& registry, platform::Inspector& inspector) {
    registry.add<LanguageSwitch>("LanguageSwitch");
    inspector.add("LanguageSwitch.isChinese", &languageState().isChinese);
}

}  // namespace Drovane
