#pragma once

#include "uikit/Switchboard.h"

// Fills the switchboard's events section with this feature's screens; the shell calls it at launch.
void fillEventsSlots(Switchboard::Events& slots);
