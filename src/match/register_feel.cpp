/*
 * Adds seven components of the table's look and sound to the registry it is given, each under a
 * string equal to its class name, and keeps no state.
 */
#include "match/register_feel.h"

#include "match/aiming_look.h"
#include "match/button_column.h"
#include "match/centred_row.h"
#include "match/hit_sound.h"
#include "match/turn_banner.h"
#include "platform/core/registry.h"

namespace Drovane {

void registerTableFeelComponents(platform::ComponentRegistry& r) {
    r.add<PowerGauge>("PowerGauge");
    r.add<PullBand>("PullBand");
    r.add<TurnBanner>("TurnBanner");
    r.add<TurnBarPulse>("TurnBarPulse");
    r.add<HitSound>("HitSound");
    r.add<ButtonColumn>("ButtonColumn");
    r.add<CentredRow>("CentredRow");
}

}  // namespace Drovane
