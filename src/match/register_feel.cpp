#include "match/register_feel.h"

#include "match/aiming_look.h"
#include "platform/registry.h"

namespace Drovane {

void registerTableFeelComponents(platform::ComponentRegistry& r) {
    r.add<PowerGauge>("PowerGauge");
    r.add<PullBand>("PullBand");
}

}  // namespace Drovane
