#include "frontend/page_actions.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio.h"
#include "platform/audio/play_on_source.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/core/object.h"
#include "platform/ui/ui.h"
#include "store/language_switch.h"

namespace Drovane {

void showBalance(platform::GameObject* holder, int balance) {
    // A holder without a text widget passes null on, which the overload below ignores.
    if (holder) showBalance(holder->getComponent<platform::UIText>(), balance);
}

void showBalance(platform::UIText* text, int balance) {
    if (text) text->text = std::to_string(balance);
}

namespace {
LanguageSwitch* languagePairOf(platform::GameObject& o) {
    if (auto* pair = o.getComponent<LanguageSwitch>()) return pair;
    for (platform::Transform* child : o.transform().children())
        if (LanguageSwitch* pair = languagePairOf(child->gameObject())) return pair;
    return nullptr;
}

void setText(platform::GameObject* o, const std::string& text) {
    if (auto* widget = o ? o->getComponent<platform::UIText>() : nullptr) widget->text = text;
}
}  // namespace

void setBilingualText(platform::GameObject* note, const std::string& english, const std::string& chinese) {
    LanguageSwitch* pair = note ? languagePairOf(*note) : nullptr;
    if (!pair) return;
    setText(pair->en, english);
    setText(pair->ch, chinese);
}

platform::Sequence countBalance(const platform::Time& time, platform::UIText* text, int from, int to, double seconds) {
    // In double, so that every 32-bit balance and its target are shown exactly.
    const double a = from, b = to;
    // The first value shows at once, then one a frame.
    for (double t = 0;; t += time.deltaTime) {
        const double c = seconds > 0 ? std::clamp(t / seconds, 0.0, 1.0) : 1.0;
        const double s = 3 * c * c - 2 * c * c * c;
        showBalance(text, static_cast<int>(std::trunc((1 - s) * a + s * b)));
        if (c >= 1) co_return;
        co_await platform::nextFrame();
    }
}

platform::Sequence loadSceneAfter(platform::Engine& engine, double seconds, std::string sceneId) {
    co_await platform::waitSeconds(seconds);
    engine.loadScene(std::move(sceneId));
}

platform::Sequence reloadSceneAfter(platform::Engine& engine, double seconds) {
    co_await platform::waitSeconds(seconds);
    // The scene is looked up after the wait, so the one showing at that moment is reloaded.
    if (platform::Scene* showing = engine.scene()) engine.loadScene(showing->id());
}

void ShortHint::describe(platform::Fields& f) {
    f.field("message", message);
    f.field("seconds", seconds);
}

void ShortHint::awake() {
    if (message) message->setActive(false);
}

void ShortHint::show() {
    if (!message) return;
    // Drops the earlier timer: with seconds = 2, a second show() at 1.5 hides the message at 3.5,
    // not at 2.
    stopAllSequences();
    message->setActive(true);
    startSequence([](platform::GameObject& shown, double s) -> platform::Sequence {
        co_await platform::waitSeconds(s);
        shown.setActive(false);
    }(*message, seconds));
}

void ShortHint::hide() {
    stopAllSequences();
    if (message) message->setActive(false);
}

void refuse(platform::AudioSource* source, const platform::SoundRef& clip, ShortHint* hint) {
    // Over the source, not as its clip: a playing clip would keep the next accepted tap silent.
    if (source) source->playOneShot(clip);
    if (hint) hint->show();
}

}  // namespace Drovane
