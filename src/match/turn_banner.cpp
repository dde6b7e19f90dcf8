/*
 * Reads the shared match state each frame and turns it into a turn banner and a pulsing, ticking
 * time bar. Nothing announces a turn change or a new second to these components: the banner and
 * the tick each compare this frame's value with the one kept from the last frame and act on the
 * difference.
 */
#include "match/turn_banner.h"

#include <cmath>

#include "match/global_game_manager.h"
#include "match/match_state.h"
#include "platform/audio/audio.h"
#include "platform/core/object.h"
#include "platform/core/portable_math.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/ui/render.h"
#include "platform/ui/ui.h"
#include "store/language_switch.h"

namespace Drovane {


int openTurnSide() {
    if (matchState().gameIsFinished || matchState().goalHappened || matchState().shootHappened) return 0;
    // Equal flags cover the crazy table, where both are true, and a state where neither side has
    // the turn.
    if (matchState().playersTurn == matchState().opponentsTurn) return 0;
    return matchState().playersTurn ? 1 : 2;
}

void TurnBanner::describe(platform::Fields& f) {
    f.field("banner", banner);
    f.field("words", words);
    f.field("sideNames", sideNames);
    f.field("sideNames_CH", sideNames_CH);
    f.field("seconds", seconds);
}

void TurnBanner::awake() {
    if (banner) banner->setActive(false);
}

void TurnBanner::update() {
    const double now = time().timeSinceLevelLoad;
    const int side = openTurnSide();
    if (side != 0 && side != lastSide_ && banner) {
        // Index 0 is side one; side two takes 1 in game mode 1, where a person plays it, and 2 in
        // other modes.
        const std::size_t name = side == 1 ? 0 : (matchState().gameMode == 1 ? 1 : 2);
        const auto& names = languageState().isChinese ? sideNames_CH : sideNames;
        if (words && name < names.size()) words->text = names[name];
        banner->setActive(true);
        shownAt_ = now;
    }
    // Stored even when it is 0, so a side that gets two turns running is announced again after the
    // flick between them.
    lastSide_ = side;
    if (banner && shownAt_ >= 0 && now - shownAt_ >= seconds) {
        banner->setActive(false);
        shownAt_ = -1;
    }
}

void TurnBarPulse::describe(platform::Fields& f) {
    f.field("bars", bars);
    f.field("warnColor", warnColor);
    f.field("warnSeconds", warnSeconds);
    f.field("tick", tick);
}

void TurnBarPulse::awake() {
    colors_.clear();
    // A null bar still gets an entry, which keeps colors_ in step with bars by index.
    for (platform::Renderer* bar : bars) colors_.push_back(bar ? bar->material.color : platform::Color{});
}

void TurnBarPulse::update() {
    if (!manager_.value)
        if (platform::GameObject* controller = scene().findWithTag("GameController"))
            manager_.value = controller->getComponent<GlobalGameManager>();
    const GlobalGameManager* manager =
        manager_.value && manager_.value->gameObject().activeInHierarchy() ? manager_.value : nullptr;
    const int side = manager && !matchState().isPenaltyKick && !matchState().gameIsFinished && !matchState().goalHappened && !matchState().shootHappened
                         ? (matchState().playersTurn ? 1 : 2)  // the bar that drains, as the turn timers have it
                         : 0;
    double left = 0;
    // The fraction of the bar left times the turn length gives seconds: 0.3 of 1 in a 15 s turn
    // leaves 4.5 s, within a warnSeconds of 5.
    if (side == 1 && manager->p1TimeBarInitScale > 0)
        left = manager->p1TimeBarCurrentScale / manager->p1TimeBarInitScale * manager->p1ShootTime;
    if (side == 2 && manager->p2TimeBarInitScale > 0)
        left = manager->p2TimeBarCurrentScale / manager->p2TimeBarInitScale * manager->p2ShootTime;
    const bool warning = side != 0 && left > 0 && left <= warnSeconds;

    for (std::size_t i = 0; i < bars.size() && i < colors_.size(); ++i) {
        if (!bars[i]) continue;
        platform::Color c = colors_[i];
        if (warning && static_cast<int>(i) == side - 1) {
            // twice a second, from the bar's own colour to the warning colour and back
            const float k = 0.5f - 0.5f * platform::portable::cos(static_cast<float>(time().timeSinceLevelLoad) * 4 * platform::kPi);
            // At 0.25 s the cosine is -1 and k is 1, the full warning colour; at 0.5 s k is back
            // to 0.
            c = {c.r + (warnColor.r - c.r) * k, c.g + (warnColor.g - c.g) * k, c.b + (warnColor.b - c.b) * k, c.a};
        }
        bars[i]->material.color = c;
    }

    // Rounding up gives one tick on entering each second: 4.2 s left gives 5, then 3.9 s gives 4
    // and a new tick.
    const int second = warning ? static_cast<int>(std::ceil(left)) : 0;
    if (second != 0 && second != lastTick_)
        if (auto* audio = gameObject().getComponent<platform::AudioSource>()) audio->playOneShot(tick, 1);
    lastTick_ = second;
}

}  // namespace Drovane
