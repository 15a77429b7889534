#pragma once

// The lower battle panel's layout kind; also keys GlobalData's recent chat partners. A screen that
// opens the battle scene names the layout it opens on with one of these.
enum BattleUIType {
  BATTLE_UI_LOG = 0,
  BATTLE_UI_WORLD = 1,
  BATTLE_UI_GANG = 2,
  BATTLE_UI_PRIVATE = 3,
};
