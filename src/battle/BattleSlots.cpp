#include "battle/BattleSlots.h"

#include "battle/BattleScene.h"
#include "battle/BattleSceneHeaderUI.h"
#include "battle/OffLineBattleStatisticsUI.h"
#include "core/GlobalData.h"

namespace {

// The slots the bottom bar and the scene base use.
void fillBarAndSceneBaseSlots(Switchboard::Battle& slots) {
  slots.newBattleScene.fill([](int guideStep) -> SceneBase* { return BattleScene::create(guideStep); });
  slots.battleHeader.fill([]() -> platform::Node* {
    GlobalData* data = GlobalData::instance.load();
    return data != nullptr ? data->m_BattleHeaderUI : nullptr;
  });
  slots.resetBattleHeader.fill([] {
    GlobalData* data = GlobalData::instance.load();
    if (data != nullptr && data->m_BattleHeaderUI != nullptr) data->m_BattleHeaderUI->reset();
  });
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

void fillBattleSlots(Switchboard::Battle& slots) { fillBarAndSceneBaseSlots(slots); }
