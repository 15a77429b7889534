#pragma once

#include "uikit/Switchboard.h"

// Fills the switchboard's social section with this feature's screens; the shell calls it at launch.
void fillSocialSlots(Switchboard::Social& slots);
