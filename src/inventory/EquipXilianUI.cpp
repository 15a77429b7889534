#include "inventory/EquipXilianUI.h"

EquipXilianUI* EquipXilianUI::create(const EquipInfo* piece, int mode) { return platform::createWithInit<EquipXilianUI>(piece, mode); }

bool EquipXilianUI::init(const EquipInfo* piece, int mode) {
  if (piece == nullptr || !PopUI::init()) return false;
  m_Piece = piece->clone();
  m_Mode = mode;
  return true;
}

void EquipXilianUI::updateEquip(const EquipInfo* piece) {
  if (piece != nullptr && m_Piece != nullptr && piece->id == m_Piece->id) m_Piece = piece->clone();
}
