#include "shop/ChargeAndVipUI.h"

ChargeAndVipUI* ChargeAndVipUI::create(int tab) { return platform::createWithInit<ChargeAndVipUI>(tab); }

bool ChargeAndVipUI::init(int tab) {
  m_Tab = tab;
  return PopUI::init();
}
