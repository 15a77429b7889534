#include "character/SelfKongfuInfoOrDown.h"

SelfKongfuInfoOrDown* SelfKongfuInfoOrDown::create(const SelfKungfuInfo* info, OPENTYPE type) {
  return platform::createWithInit<SelfKongfuInfoOrDown>(info, type);
}

bool SelfKongfuInfoOrDown::init(const SelfKungfuInfo* info, OPENTYPE type) {
  if (info == nullptr || !PopUI::init()) return false;
  m_Info = info->clone();
  m_Type = type;
  return true;
}
