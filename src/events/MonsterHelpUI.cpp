/*
 * Supplies the sizes and rule texts of one help popup to MineHelpUI, its base class.
 */
#include "events/MonsterHelpUI.h"

MonsterHelpUI* MonsterHelpUI::create() { return platform::createWithInit<MonsterHelpUI>(); }

// The five numbers, 70 apart, match the five texts in count; keep both lists equally long.
MonsterHelpUI::MonsterHelpUI()
    : MineHelpUI({platform::Size(668, 590),
                  platform::Size(600, 420),
                  platform::Size(580, 400),
                  {360, 290, 220, 150, 80},
                  {"每个矿洞都有七个妖王守护，七个妖王都被击败后，矿洞开启，玩家可以入驻挖矿", "击败妖王的玩家将获得妖王的祝福之力，每个妖王的祝福之力都持续7天",
                   "如果有玩家通关下一层妖王，则本层对应妖王的玩家将失去祝福之力", "玩家在“妖王祝福”中选择一个当前使用的妖王祝福之力",
                   "每天凌晨4点刷新妖王挑战次数"}}) {}
