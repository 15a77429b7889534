#pragma once

#include "uikit/Switchboard.h"

// Fills the switchboard's battle section with this feature's screens; the shell calls it at launch.
void fillBattleSlots(Switchboard::Battle& slots);
