#include "events/EventsSlots.h"

void fillEventsSlots(Switchboard::Events& slots) { (void)slots; }
