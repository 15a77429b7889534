#include "battle/RankUI.h"

RankUI* RankUI::create(int tab) { return platform::createWithInit<RankUI>(tab); }

bool RankUI::init(int tab) {
  m_Tab = tab;
  return PopUI::init();
}
