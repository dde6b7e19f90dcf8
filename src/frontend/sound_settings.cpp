/*
 * Turns the stored volume percentages into fractions from 0 to 1 and writes them into the audio
 * state's clip volumes.
 */
#include "frontend/sound_settings.h"

#include <algorithm>
#include <string>

#include "platform/audio/audio.h"
#include "store/keys.h"
#include "store/settings_store.h"

namespace Drovane {

int volumePercent(const SettingsStore& store, std::string_view key) {
    // An absent key reads as 100; a stored 130 comes back as 100 and a stored -5 as 0.
    return std::clamp(store.readInt(key, kFullVolumePercent), 0, kFullVolumePercent);
}

void applySoundSettings(const SettingsStore& store) {
    auto& volumes = platform::audioState().clipVolumes;
    // The cast comes before the division: 50 gives 0.5, where dividing two ints would give 0.
    volumes[""] = static_cast<float>(volumePercent(store, keys::SettingsEffectsVolume)) / kFullVolumePercent;
    const float crowd = static_cast<float>(volumePercent(store, keys::SettingsCrowdVolume)) / kFullVolumePercent;
    for (std::string_view clip : kCrowdClips) volumes[std::string(clip)] = crowd;
}

}  // namespace Drovane
