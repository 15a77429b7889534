#include "battle/QuickBattleUI.h"

QuickBattleUI* QuickBattleUI::create() { return platform::createWithInit<QuickBattleUI>(); }

bool QuickBattleUI::init() {
  if (!PopUI::init()) return false;
  if (m_CloseButton != nullptr) m_CloseButton->setVisible(true);
  return true;
}
