#include "inventory/InventorySlots.h"

void fillInventorySlots(Switchboard::Inventory& slots) { (void)slots; }
