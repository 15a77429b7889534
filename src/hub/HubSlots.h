#pragma once

#include "uikit/Switchboard.h"

// Fills the switchboard's hub section with this feature's screens; the shell calls it at launch.
void fillHubSlots(Switchboard::Hub& slots);
