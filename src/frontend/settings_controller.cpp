#include "frontend/settings_controller.h"

#include <algorithm>
#include <string>

#include "frontend/page_actions.h"
#include "frontend/sound_settings.h"
#include "platform/audio/audio.h"
#include "platform/audio/play_on_source.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/ui/ui.h"
#include "store/keys.h"
#include "store/language_switch.h"
#include "store/scene_ids.h"
#include "store/settings_store.h"

namespace Drovane {

namespace {

constexpr double kLeaveAfterSeconds = 0.3;  // the tap is heard before the page goes

void showText(platform::GameObject* holder, const std::string& text) {
    if (auto* t = holder ? holder->getComponent<platform::UIText>() : nullptr) t->text = text;
}

// The choice nearest to what is stored, as an index into the choices.
std::size_t replayChoice(int kept) {
    const auto& c = SettingsController::kReplayChoices;
    // On a tie the strict comparison keeps the earlier, smaller choice: a stored 15 is 5 away from
    // both 10 and 20 and gives index 1, the choice 10.
    std::size_t best = 0;
    for (std::size_t i = 1; i < c.size(); ++i)
        if (std::abs(c[i] - kept) < std::abs(c[best] - kept)) best = i;
    return best;
}

}  // namespace

void SettingsController::describe(platform::Fields& f) {
    f.field("tapSfx", tapSfx);
    f.field("crowdSample", crowdSample);
    f.field("effectsValue", effectsValue);
    f.field("crowdValue", crowdValue);
    f.field("replaysValue", replaysValue);
}

void SettingsController::ops(platform::Ops& o) {
    o.op("EffectsDown", [this] { EffectsDown(); });
    o.op("EffectsUp", [this] { EffectsUp(); });
    o.op("CrowdDown", [this] { CrowdDown(); });
    o.op("CrowdUp", [this] { CrowdUp(); });
    o.op("ReplaysDown", [this] { ReplaysDown(); });
    o.op("ReplaysUp", [this] { ReplaysUp(); });
    o.op("ToggleLanguage", [this] { ToggleLanguage(); });
    o.op("GoBack", [this] { GoBack(); });
}

void SettingsController::awake() { showValues(); }

void SettingsController::showValues() {
    const SettingsStore& s = engine().services().get<SettingsStore>();
    showText(effectsValue, std::to_string(volumePercent(s, keys::SettingsEffectsVolume)) + "%");
    showText(crowdValue, std::to_string(volumePercent(s, keys::SettingsCrowdVolume)) + "%");
    const int kept = s.readInt(keys::SettingsReplaysKept, keys::DefaultReplaysKept);
    showText(replaysValue, std::to_string(kReplayChoices[replayChoice(kept)]));
}

void SettingsController::tap() { playOnSource(gameObject().getComponent<platform::AudioSource>(), tapSfx); }

void SettingsController::changeVolume(bool effects, int step) {
    SettingsStore& s = engine().services().get<SettingsStore>();
    const std::string_view key = effects ? keys::SettingsEffectsVolume : keys::SettingsCrowdVolume;
    // volumePercent already holds the stored value inside 0 to 100, and the clamp holds the sum
    // there too: 95 plus 10 is stored as 100.
    s.writeInt(key, std::clamp(volumePercent(s, key) + step, 0, kFullVolumePercent));
    // This has to come before playOneShot below, or the sample would sound at the old volume.
    applySoundSettings(s);
    showValues();
    auto* source = gameObject().getComponent<platform::AudioSource>();
    if (source) source->playOneShot(effects ? tapSfx : crowdSample);
}

void SettingsController::changeReplays(int step) {
    SettingsStore& s = engine().services().get<SettingsStore>();
    const std::size_t at = replayChoice(s.readInt(keys::SettingsReplaysKept, keys::DefaultReplaysKept));
    const std::size_t next = std::clamp<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(at) + step, 0,
                                                        static_cast<std::ptrdiff_t>(kReplayChoices.size()) - 1);
    s.writeInt(keys::SettingsReplaysKept, kReplayChoices[next]);
    showValues();
    tap();
}

void SettingsController::ToggleLanguage() {
    languageState().isChinese = !languageState().isChinese;
    tap();
    // Every word on the page follows the new language when it opens again.
    startSequence(reloadSceneAfter(engine(), kLeaveAfterSeconds));
}

void SettingsController::GoBack() {
    tap();
    startSequence(loadSceneAfter(engine(), kLeaveAfterSeconds, std::string(sceneIds::Menu)));
}

}  // namespace Drovane
