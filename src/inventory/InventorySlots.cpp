/*
 * Registers the inventory feature's screens with the switchboard, so callers elsewhere can open
 * them through a slot without including their headers. Popups go through shownPopUI before they
 * are returned, while scenes are only created and left to the caller to enter.
 */
#include "inventory/InventorySlots.h"

#include <memory>
#include <utility>
#include <vector>

#include "inventory/BackpackScene.h"
#include "inventory/EquipScene.h"
#include "inventory/EquipmentDetailsUI.h"
#include "inventory/GemAndThroughUI.h"
#include "inventory/SmeltScene.h"
#include "inventory/SuitShowUI.h"
#include "protocol/BackpackMessages.h"
#include "uikit/SlotOpeners.h"

void fillInventorySlots(Switchboard::Inventory& slots) {
  // The bottom bar's own way in.
  slots.newEquipScene.fill([]() -> SceneBase* { return EquipScene::create(); });
  slots.newBackpackScene.fill(
      [](bool secondTab, int guideStep) -> SceneBase* { return BackpackScene::create(secondTab, guideStep); });
  slots.openEquipment.fill([](const EquipInfo* piece, bool fromBackpack, bool preview, int slot, bool otherPlayer) {
    return shownPopUI(EquipmentDetailsUI::create(piece, fromBackpack, preview, slot, otherPlayer));
  });
  slots.openOtherEquipment.fill([](const EquipInfo* piece, int slot) { return shownPopUI(EquipmentDetailsUI::create(piece, slot, true)); });
  // The equipment records are owned by the vector, so they are moved on to the popup and not
  // copied.
  slots.openGems.fill([](int kind, std::vector<std::unique_ptr<EquipInfo>> equips, bool otherPlayer, int value) {
    return shownPopUI(GemAndThroughUI::create(kind, std::move(equips), otherPlayer, value));
  });
  slots.openSuits.fill([] { return shownPopUI(SuitShowUI::create()); });
  slots.smeltScene.fill([](int tab, int64_t suitId, int64_t propId) -> SceneBase* {
    SmeltScene* smelt = SmeltScene::create();
    if (smelt == nullptr) return nullptr;
    // A negative tab or a zero id means "not given" and keeps the scene's own setting. Tab 0 is a
    // real tab, hence the >= test: (0, 0, 55) selects tab 0 and prop 55 and sets no suit.
    if (tab >= 0) smelt->SetTabIndex(tab);
    if (suitId != 0) smelt->SetSuitID(suitId);
    if (propId != 0) smelt->SetPropID(propId);
    return smelt;
  });
}
