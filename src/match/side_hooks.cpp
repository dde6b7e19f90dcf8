/*
 * Defines two flags shared across the computer's side, both true at first, and passes them to
 * StartValues.
 */
#include "match/side_hooks.h"

#include "platform/core/class_state.h"

namespace Drovane {

bool ComputerSide::opponentCanShoot = true;
bool ComputerSide::canPerformCrazyMove = true;
const platform::StartValues kComputerSideStart{ComputerSide::opponentCanShoot, ComputerSide::canPerformCrazyMove};

}  // namespace Drovane
