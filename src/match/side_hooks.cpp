#include "match/side_hooks.h"

namespace Drovane {

bool ComputerSide::opponentCanShoot = true;
bool ComputerSide::canPerformCrazyMove = true;

}  // namespace Drovane
