/*
 * Copies a set-up into the store by walking its key table.
 */
#include "store/match_setup.h"

#include "store/settings_store.h"

namespace Drovane {

void writeMatchSetup(SettingsStore& store, const MatchSetup& setup, SetupWrite how) {
    for (std::size_t i = 0; i < MatchSetup::kFields.size(); ++i) {
        const auto& [key, field] = MatchSetup::kFields[i];
        // Position decides: indexes 0 to 4 are always written, while a stored GameTime, index 11,
        // stays.
        if (how == SetupWrite::KeepChosen && i >= MatchSetup::kModeFields && store.contains(key)) continue;
        store.writeInt(key, setup.*field);
    }
}

}  // namespace Drovane
