#include "inventory/EquipBaptizeUI.h"

EquipBaptizeUI* EquipBaptizeUI::create(const EquipInfo* piece) { return platform::createWithInit<EquipBaptizeUI>(piece); }

bool EquipBaptizeUI::init(const EquipInfo* piece) {
  if (piece == nullptr || !PopUI::init()) return false;
  m_Piece = piece->clone();
  return true;
}
