#pragma once

#include "uikit/Switchboard.h"

// Fills the switchboard's inventory section with this feature's screens; the shell calls it at launch.
void fillInventorySlots(Switchboard::Inventory& slots);
