#pragma once
// What the coin and shop pages share: the balance as text, a scene change after a pause,
// and the answer to a tap the balance cannot pay for.
#include <string>

#include "platform/core/asset_names.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/core/sequence.h"

namespace platform {
class AudioSource;
class Engine;
struct Time;
class UIText;
}  // namespace platform

namespace Drovane {

// The first component of class T in the scene, or null: the page controller that a button's
// record hands itself to.
template <class T>
T* findInScene(const platform::Scene& scene) {
    for (auto& o : scene.objects())
        if (T* c = o->getComponent<T>()) return c;
    return nullptr;
}

// The balance as decimal text on the widget of `holder` (nothing without one).
void showBalance(platform::GameObject* holder, int balance);
void showBalance(platform::UIText* text, int balance);

// Writes the texts of the language pair on the note or below it (its LanguageSwitch's en
// and ch objects); nothing without one.
void setBilingualText(platform::GameObject* note, const std::string& english, const std::string& chinese);

// Counts the balance shown on `text` from `from` to `to` over `seconds` of game time, eased
// by the smooth step, and ends exactly on `to`.
platform::Sequence countBalance(const platform::Time& time, platform::UIText* text, int from, int to, double seconds);

// Waits that many seconds of game time, then asks for the scene.
platform::Sequence loadSceneAfter(platform::Engine& engine, double seconds, std::string sceneId);
// Waits, then loads the scene that is showing at that moment again, by its id.
platform::Sequence reloadSceneAfter(platform::Engine& engine, double seconds);

// A short message that shows for a moment when asked and hides itself again: "not enough
// coins" under a page's buttons. It shows and hides `message` (its own object stays
// active, so its timer runs); asking again while it shows starts the moment afresh.
class ShortHint : public platform::Component {
public:
    platform::GameObject* message = nullptr;
    float seconds = 1.5f;

    void describe(platform::Fields& f) override;
    void awake() override;

    void show();
    void hide();
};

// The page's answer to a tap it cannot pay for: the clip once over the page's source (it never
// holds the source from the next action's sound) and the hint.
void refuse(platform::AudioSource* source, const platform::SoundRef& clip, ShortHint* hint);

}  // namespace Drovane
