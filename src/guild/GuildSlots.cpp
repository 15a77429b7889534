#include "guild/GuildSlots.h"

void fillGuildSlots(Switchboard::Guild& slots) { (void)slots; }
