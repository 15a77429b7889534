#pragma once

#include "uikit/Switchboard.h"

// Fills the switchboard's character section with this feature's screens; the shell calls it at launch.
void fillCharacterSlots(Switchboard::Character& slots);
