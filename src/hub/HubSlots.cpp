#include "hub/HubSlots.h"

void fillHubSlots(Switchboard::Hub& slots) { (void)slots; }
