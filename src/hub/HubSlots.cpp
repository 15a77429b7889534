/*
 * Puts into the switchboard's hub section the functions that create, show or look up this
 * feature's screens. The lambdas capture nothing: they work on their arguments and on what the
 * screen classes return when called. fillHubSlots is the entry point and hands the bar and scene
 * base slots to a helper.
 */
#include "hub/HubSlots.h"

#include "hub/ActivitiesUI.h"
#include "hub/BulletinUI.h"
#include "hub/GameExplainUI.h"
#include "hub/HelpUI.h"
#include "hub/HookSetUI.h"
#include "hub/MainScene.h"
#include "hub/NewbieGuideUI.h"
#include "hub/PublicNoticeUI.h"
#include "hub/TaskScene.h"
#include "uikit/SlotOpeners.h"

namespace {

// The slots the bottom bar and the scene base use.
void fillBarAndSceneBaseSlots(Switchboard::Hub& slots) {
  slots.newHubScene.fill([](int guideStep) -> SceneBase* { return MainScene::create(guideStep); });
  slots.newTaskScene.fill([]() -> SceneBase* { return TaskScene::create(); });
  // The cast gives null for a null guide as well as for a node of another class, so both cases
  // return null.
  slots.guideCircle.fill([](platform::Node* guide) -> platform::Node* {
    auto* shown = dynamic_cast<NewbieGuideUI*>(guide);
    return shown != nullptr ? shown->getCircle() : nullptr;
  });
  slots.guideTextBox.fill([](platform::Node* guide) -> platform::Node* {
    auto* shown = dynamic_cast<NewbieGuideUI*>(guide);
    return shown != nullptr ? shown->getTextBox() : nullptr;
  });
  // A guide node without children counts as not shown, even though it is found by name.
  slots.guideShown.fill([](const platform::Node* scene) {
    const platform::Node* guide = scene != nullptr ? scene->getChildByName(NewbieGuideUI::NAME) : nullptr;
    return guide != nullptr && guide->getChildrenCount() > 0;
  });
  slots.marquee.fill([]() -> platform::Node* { return BulletinUI::getInstance(); });
  slots.resetMarquee.fill([] {
    if (BulletinUI* bulletin = BulletinUI::getInstance()) bulletin->reset();
  });
}

}  // namespace

void fillHubSlots(Switchboard::Hub& slots) {
  slots.openHub.fill([](int guideStep, SceneChange how) { how.to(MainScene::create(guideStep), "hub"); });
  slots.openHelp.fill([](int page) { return shownPopUI(HelpUI::create(page)); });
  slots.openActivities.fill([](char kind, int activityId) { return shownPopUI(ActivitiesUI::create(kind, activityId)); });
  slots.openGameExplain.fill([] { return shownPopUI(GameExplainUI::create()); });
  slots.openHookSettings.fill([] { return shownPopUI(HookSetUI::create()); });
  slots.openPublicNotice.fill([](NoticeInfo* notice) { return shownPopUI(PublicNoticeUI::create(notice)); });
  // Returned without shownPopUI, unlike the popups above: the guide receives its parent directly.
  slots.showGuide.fill([](platform::Node* parent, int step, platform::Node* target) -> platform::Node* {
    return NewbieGuideUI::create(parent, step, target);
  });
  fillBarAndSceneBaseSlots(slots);
}
