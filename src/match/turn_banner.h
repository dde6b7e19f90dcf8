#pragma once
// Whose turn it is, as the player sees and hears it: a short banner naming the side at each
// turn opening ("Player 1" / "玩家一"), and the draining turn bar pulsing with a tick each
// second of its last five.
#include <string>
#include <vector>

#include "platform/core/asset_names.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/not_copied.h"

namespace platform {
class Renderer;
class UIText;
}  // namespace platform

namespace Drovane {

class GlobalGameManager;

// The side whose turn stands open now: 1 side one, 2 side two, 0 none (a flick or a goal
// is playing out, the match is over, or both sides may move as on a crazy table).
int openTurnSide();

class TurnBanner : public platform::Component {
public:
    platform::GameObject* banner = nullptr;  // shown for `seconds` of game time
    platform::UIText* words = nullptr;
    // Side one, side two of a two-player match, the computer; in English and in Chinese.
    std::vector<std::string> sideNames;
    std::vector<std::string> sideNames_CH;
    float seconds = 1.4f;

    void describe(platform::Fields& f) override;
    void awake() override;
    void update() override;

private:
    int lastSide_ = 0;
    double shownAt_ = -1;
};

class TurnBarPulse : public platform::Component {
public:
    std::vector<platform::Renderer*> bars;  // the fills of side one's and side two's bars
    platform::Color warnColor{1, 0.25f, 0.2f, 1};
    float warnSeconds = 5;
    platform::SoundRef tick;

    void describe(platform::Fields& f) override;
    void awake() override;
    void update() override;

private:
    std::vector<platform::Color> colors_;  // as authored
    int lastTick_ = 0;                     // the whole second last ticked, 0 for none
    // The table's one match manager, looked for until found; it counts while its object is active.
    platform::NotCopied<const GlobalGameManager*> manager_;
};

}  // namespace Drovane
