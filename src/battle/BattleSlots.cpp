#include "battle/BattleSlots.h"

#include "battle/BattleScene.h"
#include "battle/BattleSceneHeaderUI.h"
#include "battle/ContestScene.h"
#include "battle/OffLineBattleStatisticsUI.h"
#include "battle/PurchaseTimesUI.h"
#include "battle/QuickBattleUI.h"
#include "battle/RankUI.h"
#include "uikit/SlotOpeners.h"

namespace {

// The slots the bottom bar and the scene base use.
void fillBarAndSceneBaseSlots(Switchboard::Battle& slots) {
  slots.newBattleScene.fill([](int guideStep) -> SceneBase* { return BattleScene::create(guideStep); });
  slots.openOfflineReport.fill([](ResOffLineResultMessage* result) -> PopUI* {
    OffLineBattleStatisticsUI* report = OffLineBattleStatisticsUI::create(result);
    if (report != nullptr) report->show();
    return report;
  });
  slots.offlineReportShown.fill([] {
    auto* open = PopUI::getPopUI<OffLineBattleStatisticsUI*>();
    return open != nullptr && !open->isClosing();
  });
}

}  // namespace

void fillBattleSlots(Switchboard::Battle& slots) {
  // Every feature opens the battle on one cross-fade; the scene plays what the battle store
  // queued, so no caller needs more than the panel's layout.
  slots.openBattle.fill([](int chatLayout) {
    BattleScene* battle = BattleScene::create(0);
    if (battle == nullptr) return;
    battle->setChatLay(chatLayout);
    SceneChange::crossFade().to(battle, "battle");
  });
  slots.openContest.fill([] { SceneChange::crossFade().to(ContestScene::create(false), "contest"); });
  slots.openRanking.fill([](int tab) { return shownPopUI(RankUI::create(tab)); });
  slots.openQuickBattle.fill([] { return shownPopUI(QuickBattleUI::create()); });
  slots.openTeamCopyPurchases.fill([] { return shownPopUI(PurchaseTimesUI::create(PurchaseTimesUI::TEAM_COPY)); });
  fillBarAndSceneBaseSlots(slots);
}
