#include "inventory/EquipInlayUI.h"

EquipInlayUI* EquipInlayUI::create(const EquipInfo* piece) { return platform::createWithInit<EquipInlayUI>(piece); }

bool EquipInlayUI::init(const EquipInfo* piece) {
  if (piece == nullptr || !PopUI::init()) return false;
  m_Piece = piece->clone();
  return true;
}
