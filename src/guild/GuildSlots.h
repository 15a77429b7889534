#pragma once

#include "uikit/Switchboard.h"

// Fills the switchboard's guild section with this feature's screens; the shell calls it at launch.
void fillGuildSlots(Switchboard::Guild& slots);
