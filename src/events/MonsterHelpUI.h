#pragma once

#include "events/MineHelpUI.h"

// The five rules of the demon kings and their blessings, behind the "妖王说明" button.
class MonsterHelpUI : public MineHelpUI {
 public:
  static MonsterHelpUI* create();
  MonsterHelpUI();
};
