#include "inventory/ArtifactEnchantUI.h"

ArtifactEnchantUI* ArtifactEnchantUI::create(const EquipInfo* piece) { return platform::createWithInit<ArtifactEnchantUI>(piece); }

bool ArtifactEnchantUI::init(const EquipInfo* piece) {
  if (piece == nullptr || !PopUI::init()) return false;
  m_Piece = piece->clone();
  return true;
}
