#include "inventory/InventorySlots.h"

#include "inventory/BackpackScene.h"
#include "inventory/EquipScene.h"

namespace {

// The slots the bottom bar uses.
void fillBarSlots(Switchboard::Inventory& slots) {
  slots.newEquipScene.fill([]() -> SceneBase* { return EquipScene::create(); });
  slots.newBackpackScene.fill(
      [](bool secondTab, int guideStep) -> SceneBase* { return BackpackScene::create(secondTab, guideStep); });
}

}  // namespace

void fillInventorySlots(Switchboard::Inventory& slots) { fillBarSlots(slots); }
