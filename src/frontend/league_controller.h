#pragma once
// The league list. Shows the balance; a tap on a league the balance can pay for takes the
// entry fee (the balance counts down on screen), records the league for the match table and
// opens it. One entry at a time: once a league is accepted, further league taps, the back
// button and the Escape/back key are ignored until the table opens, so a fee is never
// taken twice or taken without its match. A league the balance cannot pay for takes nothing
// and gets the notEnoughMoney clip and the hint.
#include "platform/core/asset_names.h"
#include "platform/core/component.h"
#include "platform/core/sequence.h"

namespace platform {
class UIText;
}

namespace Drovane {

class LeagueProperties;
class ShortHint;

class LeagueController : public platform::Component {
public:
    platform::SoundRef tapSfx;
    platform::SoundRef coinsCheckout;
    platform::SoundRef notEnoughMoney;
    platform::UIText* playerMoney = nullptr;
    ShortHint* notEnoughHint = nullptr;

    void describe(platform::Fields& f) override;
    void ops(platform::Ops& o) override;
    void awake() override;
    void update() override;

    void LoadLeague(LeagueProperties& lp);
    void GoBack();
    // Counts the balance text down from balance to balance - fee over about a second, eased;
    // the last value shown is exactly balance - fee.
    platform::Sequence DeductEntryFee(int balance, int fee);

private:
    int availableMoney = 0;
    bool entering_ = false;

    platform::Sequence LoadLeagueCo(int id, int fee, int prize, int duration);
    void playSfx(const platform::SoundRef& clip);
};

}  // namespace Drovane
