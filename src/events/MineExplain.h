#pragma once

#include "events/MineHelpUI.h"

// The four rules of mining, behind the points page's "说明" button.
class MineExplain : public MineHelpUI {
 public:
  static MineExplain* create();
  MineExplain();
};
