#pragma once
// The settings page: the effects and crowd volumes in steps of ten percent, the language of
// this session (every start is in Chinese again), and how many match replays are kept. Each
// change is stored and heard at once: the tap at the new effects volume, a cheer at the new
// crowd volume. Back returns to the menu.
#include <array>

#include "platform/core/asset_names.h"
#include "platform/core/component.h"

namespace Drovane {

class SettingsController : public platform::Component {
public:
    static constexpr int kVolumeStep = 10;
    static constexpr std::array<int, 5> kReplayChoices = {5, 10, 20, 50, 100};

    platform::SoundRef tapSfx;
    platform::SoundRef crowdSample;
    platform::GameObject* effectsValue = nullptr;  // each carries a UIText
    platform::GameObject* crowdValue = nullptr;
    platform::GameObject* replaysValue = nullptr;

    void describe(platform::Fields& f) override;
    void ops(platform::Ops& o) override;
    void awake() override;

    void EffectsDown() { changeVolume(true, -kVolumeStep); }
    void EffectsUp() { changeVolume(true, kVolumeStep); }
    void CrowdDown() { changeVolume(false, -kVolumeStep); }
    void CrowdUp() { changeVolume(false, kVolumeStep); }
    void ReplaysDown() { changeReplays(-1); }
    void ReplaysUp() { changeReplays(1); }
    void ToggleLanguage();
    void GoBack();

private:
    void changeVolume(bool effects, int step);
    void changeReplays(int step);
    void showValues();
    void tap();
};

}  // namespace Drovane
