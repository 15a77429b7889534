#include "battle/BattleSlots.h"

#include "battle/BattleScene.h"
#include "battle/ContestScene.h"
#include "battle/PurchaseTimesUI.h"
#include "battle/QuickBattleUI.h"
#include "battle/RankUI.h"

namespace {

template <typename Popup>
PopUI* shown(Popup* popup) {
  if (popup == nullptr) return nullptr;
  popup->show();
  return popup;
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
  slots.openRanking.fill([](int tab) { return shown(RankUI::create(tab)); });
  slots.openQuickBattle.fill([] { return shown(QuickBattleUI::create()); });
  slots.openTeamCopyPurchases.fill([] { return shown(PurchaseTimesUI::create(PurchaseTimesUI::TEAM_COPY)); });
}
