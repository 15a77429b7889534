/*
 * Gives the switchboard callbacks that create the guild's popups and scenes or test which scene is
 * running. Nothing is built while the slots are filled; each create runs when its slot is called.
 */
#include "guild/GuildSlots.h"

#include "guild/GangDonateMaterialUI.h"
#include "guild/GangFightScene.h"
#include "guild/GangListUI.h"
#include "guild/GangScene.h"
#include "guild/MingmenScene.h"
#include "platform/engine/Director.h"
#include "uikit/SlotOpeners.h"

namespace {

template <typename T>
bool runningIs() {
  // With no running scene the cast yields null, so the answer is false.
  return dynamic_cast<T*>(platform::Director::getInstance()->getRunningScene()) != nullptr;
}

}  // namespace

void fillGuildSlots(Switchboard::Guild& slots) {
  slots.openDonate.fill([](int mode) { return shownPopUI(GangDonateMaterialUI::create(mode)); });
  slots.openGangList.fill([] { return shownPopUI(GangListUI::create()); });
  slots.gangScene.fill([]() -> SceneBase* { return GangScene::create(); });
  slots.gangFightScene.fill([]() -> SceneBase* { return GangFightScene::create(); });
  slots.mingmenScene.fill([]() -> SceneBase* { return MingmenScene::create(); });
  slots.inGangScene.fill(runningIs<GangScene>);
  slots.inGangFightScene.fill(runningIs<GangFightScene>);
}
