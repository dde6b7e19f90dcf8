#pragma once
// The free-coin button. When created it cannot be pressed yet, shows its caption
// ("10 free coin every 6 hours!", or "每 6 小時免費 10 金幣!" in Chinese) and checks the device clock: the first check on a device
// starts the clock and offers the prize; later, the prize is offered once prizeTimeInterval
// hours have passed since it was last offered, and otherwise the button's object hides.
// One second after it first shows, the button can be pressed; a press adds prizeAmount to
// the stored balance (held at the top of its range) and reloads the page after one second,
// which then hides the button until the interval has passed. Only the first press counts.
#include "platform/core/component.h"

namespace platform {
class UIText;
}

namespace Drovane {

class FreeCoinController : public platform::Component {
public:
    int prizeAmount = 10;
    int prizeTimeInterval = 6;  // hours
    platform::UIText* buttonLabel = nullptr;

    void describe(platform::Fields& f) override;
    void ops(platform::Ops& o) override;
    void awake() override;
    void start() override;

    void GetFreeCoins();

private:
    std::int64_t timestamp = 0;  // seconds of the free-coin clock at the last check
    bool collected_ = false;
    void checkAvailability();
};

}  // namespace Drovane
