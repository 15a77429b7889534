#include "battle/PurchaseTimesUI.h"

PurchaseTimesUI* PurchaseTimesUI::create(int type) { return platform::createWithInit<PurchaseTimesUI>(type); }

bool PurchaseTimesUI::init(int type) {
  if (!PopUI::init()) return false;
  m_Type = type;
  return true;
}
