// The nine battle-log callbacks that GlobalData::initData installs into the battle model. They draw
// on the lower panel and the battle header that GlobalData keeps.
//
// FIXME: the bodies come with the battle screens (header, actors, log lines); until then the
// callbacks are installed and called with their data, and do nothing.

#include "core/GlobalData.h"

void GlobalData::showBattleCountdown(int32_t seconds) { (void)seconds; }
void GlobalData::logSearchOpponent() {}
void GlobalData::logOpponentNotFound() {}
void GlobalData::showReadySpecialBattle() {}
void GlobalData::showFightLog(FigtLog* action) { (void)action; }
void GlobalData::showBattleSceneName(BattleData* battle) { (void)battle; }
void GlobalData::logBattleResult(BattleData* battle) { (void)battle; }
void GlobalData::logBattleStart(VsInfoLog* wave) { (void)wave; }
void GlobalData::showBattleRound(Huihe* round) { (void)round; }
