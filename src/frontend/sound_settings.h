#pragma once
// The settings page's sound choices as the game hears them: the effects volume for every
// clip and the crowd volume for the crowd's chants and cheers, in percent, from the store.
#include <array>
#include <string_view>

namespace Drovane {

class SettingsStore;

inline constexpr int kFullVolumePercent = 100;
// The clips the crowd makes; every other clip is an effect.
inline constexpr std::array<std::string_view, 2> kCrowdClips = {"sound/chant", "sound/cheer"};

// The stored volumes onto the audio, at once (absent: full).
void applySoundSettings(const SettingsStore& store);

// A stored percentage held inside 0-100.
int volumePercent(const SettingsStore& store, std::string_view key);

}  // namespace Drovane
