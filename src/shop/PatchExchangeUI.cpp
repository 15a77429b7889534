#include "shop/PatchExchangeUI.h"

PatchExchangeUI* PatchExchangeUI::create(int tab) { return platform::createWithInit<PatchExchangeUI>(tab); }

bool PatchExchangeUI::init(int tab) {
  m_Tab = tab;
  return PopUI::init();
}
