#include "character/CharacterSlots.h"

void fillCharacterSlots(Switchboard::Character& slots) { (void)slots; }
