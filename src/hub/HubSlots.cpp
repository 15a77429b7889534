#include "hub/HubSlots.h"

#include "core/GlobalData.h"
#include "hub/BulletinUI.h"
#include "hub/GameBattleUI.h"
#include "hub/MainScene.h"
#include "hub/NewbieGuideUI.h"
#include "hub/TaskScene.h"

namespace {

// The slots the bottom bar and the scene base use.
void fillBarAndSceneBaseSlots(Switchboard::Hub& slots) {
  slots.newHubScene.fill([](int guideStep) -> SceneBase* { return MainScene::create(guideStep); });
  slots.newTaskScene.fill([]() -> SceneBase* { return TaskScene::create(); });
  slots.showGuide.fill([](platform::Node* parent, int step, platform::Node* target) -> platform::Node* {
    return NewbieGuideUI::create(parent, step, target);
  });
  slots.guideShown.fill([](const platform::Node* scene) {
    const platform::Node* guide = scene != nullptr ? scene->getChildByName(NewbieGuideUI::NAME) : nullptr;
    return guide != nullptr && guide->getChildrenCount() > 0;
  });
  slots.marquee.fill([]() -> platform::Node* { return BulletinUI::getInstance(); });
  slots.resetMarquee.fill([] {
    if (BulletinUI* bulletin = BulletinUI::getInstance()) bulletin->reset();
  });
  slots.battlePanel.fill([]() -> platform::Node* {
    GlobalData* data = GlobalData::instance.load();
    return data != nullptr ? data->m_GameBattleUI : nullptr;
  });
}

}  // namespace

void fillHubSlots(Switchboard::Hub& slots) { fillBarAndSceneBaseSlots(slots); }
