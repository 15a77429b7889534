#include "inventory/ChestDetailsUI.h"

ChestDetailsUI* ChestDetailsUI::create(int kind) { return platform::createWithInit<ChestDetailsUI>(kind); }

bool ChestDetailsUI::init(int kind) {
  if (!PopUI::init()) return false;
  m_Kind = kind;
  return true;
}
