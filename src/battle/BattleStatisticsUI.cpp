#include "battle/BattleStatisticsUI.h"

BattleStatisticsUI* BattleStatisticsUI::create() { return platform::createWithInit<BattleStatisticsUI>(); }

bool BattleStatisticsUI::init() { return PopUI::init(); }
