#include "inventory/GemAndThroughUI.h"

GemAndThroughUI* GemAndThroughUI::create(int kind, std::vector<std::unique_ptr<EquipInfo>> equips, bool otherPlayer, int value) {
  return platform::createWithInit<GemAndThroughUI>(kind, std::move(equips), otherPlayer, value);
}

bool GemAndThroughUI::init(int kind, std::vector<std::unique_ptr<EquipInfo>> equips, bool otherPlayer, int value) {
  if (!PopUI::init()) return false;
  m_Kind = kind;
  m_Value = value;
  m_OtherPlayer = otherPlayer;
  m_Equips = std::move(equips);
  return true;
}
