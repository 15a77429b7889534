#include "battle/BattleSlots.h"

void fillBattleSlots(Switchboard::Battle& slots) { (void)slots; }
