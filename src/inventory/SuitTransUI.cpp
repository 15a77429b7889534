#include "inventory/SuitTransUI.h"

SuitTransUI* SuitTransUI::create(const EquipInfo* piece) { return platform::createWithInit<SuitTransUI>(piece); }

bool SuitTransUI::init(const EquipInfo* piece) {
  if (piece == nullptr || !PopUI::init()) return false;
  m_Piece = piece->clone();
  return true;
}
