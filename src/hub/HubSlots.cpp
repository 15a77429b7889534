#include "hub/HubSlots.h"

#include "hub/ActivitiesUI.h"
#include "hub/GameExplainUI.h"
#include "hub/HelpUI.h"
#include "hub/HookSetUI.h"
#include "hub/MainScene.h"
#include "hub/NewbieGuideUI.h"
#include "hub/PublicNoticeUI.h"

namespace {

template <typename Popup>
PopUI* shown(Popup* popup) {
  if (popup == nullptr) return nullptr;
  popup->show();
  return popup;
}

}  // namespace

void fillHubSlots(Switchboard::Hub& slots) {
  slots.openHub.fill([](int guideStep, SceneChange how) { how.to(MainScene::create(guideStep), "hub"); });
  slots.openHelp.fill([](int page) { return shown(HelpUI::create(page)); });
  slots.openActivities.fill([](char kind, int activityId) { return shown(ActivitiesUI::create(kind, activityId)); });
  slots.openGameExplain.fill([] { return shown(GameExplainUI::create()); });
  slots.openHookSettings.fill([] { return shown(HookSetUI::create()); });
  slots.openPublicNotice.fill([](NoticeInfo* notice) { return shown(PublicNoticeUI::create(notice)); });
  slots.showGuide.fill([](platform::Node* parent, int step, platform::Node* target) -> platform::Node* {
    return NewbieGuideUI::create(parent, step, target);
  });
}
