#pragma once

#include "uikit/Switchboard.h"

// Fills the switchboard's shop section with this feature's screens; the shell calls it at launch.
void fillShopSlots(Switchboard::Shop& slots);
