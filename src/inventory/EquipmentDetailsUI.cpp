#include "inventory/EquipmentDetailsUI.h"

EquipmentDetailsUI* EquipmentDetailsUI::create(const EquipInfo* piece, int slot, bool otherPlayer) {
  return platform::createWithInit<EquipmentDetailsUI>(piece, slot, otherPlayer);
}

bool EquipmentDetailsUI::init(const EquipInfo* piece, int slot, bool otherPlayer) {
  if (piece == nullptr || !PopUI::init()) return false;
  m_Piece = piece->clone();
  m_Slot = slot;
  m_OtherPlayer = otherPlayer;
  return true;
}
