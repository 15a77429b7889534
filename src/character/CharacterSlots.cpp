/*
 * Connects the character screens to the switchboard, so that callers can open them through slots.
 * The popup slots create a screen and pass it to shownPopUI at once. The profile slot waits
 * briefly and works from its own copy of the answer, and the scene slot returns the scene to its
 * caller.
 */
#include "character/CharacterSlots.h"

#include <memory>

#include "character/ActorNatureUI.h"
#include "character/DanMedicinePropUI.h"
#include "character/KongfuScene.h"
#include "character/MeridianUpUI.h"
#include "character/PersonViewUI.h"
#include "character/PracticeUI.h"
#include "character/RiversKongStudyUI.h"
#include "character/TokenInfoUI.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "protocol/PlayerMessages.h"
#include "uikit/SlotOpeners.h"

using namespace platform;

namespace {

constexpr float kProfileDelay = 0.05f;
// The owner's pending profile open, stopped when a later answer replaces it.
constexpr int kProfileActionTag = 5120;

// Clones the record because the callback runs after this call has returned, when the caller's
// record may be gone. The shared pointer in the lambda keeps the clone alive until the action is
// dropped.
void openProfileLater(Node* owner, const ResOtherPlayerMessage& record) {
  if (owner == nullptr) return;
  std::shared_ptr<ResOtherPlayerMessage> kept(record.clone());
  // Stopping the pending action first means that two answers within 0.05 seconds open one profile,
  // that of the later answer.
  owner->stopActionByTag(kProfileActionTag);
  Action* wait = Sequence::create(DelayTime::create(kProfileDelay), CallFunc::create([kept] {
                                    // The same answer heard again after its profile opened opens
                                    // no second one: the open profile covers the list it came from.
                                    if (PersonViewUI* open = PopUI::getPopUI<PersonViewUI*>(); open != nullptr && !open->isClosing()) return;
                                    if (PersonViewUI* view = PersonViewUI::create(kept.get())) view->show();
                                  }),
                                  nullptr);
  if (wait == nullptr) return;
  wait->setTag(kProfileActionTag);
  owner->runAction(wait);
}

}  // namespace

void fillCharacterSlots(Switchboard::Character& slots) {
  slots.openProfile.fill(openProfileLater);
  slots.openNature.fill([] { return shownPopUI(ActorNatureUI::create("", 0, 0)); });
  slots.openPill.fill([](long long objectId, int configId) { return shownPopUI(DanMedicinePropUI::create(objectId, configId)); });
  slots.openMeridianUp.fill([] { return shownPopUI(MeridianUpUI::create()); });
  slots.openPractice.fill([] { return shownPopUI(PracticeUI::create()); });
  slots.openRiversStudy.fill([](int kungfuId, bool decomposable, int64_t itemId) {
    return shownPopUI(RiversKongStudyUI::create(kungfuId, decomposable, itemId));
  });
  slots.openToken.fill([](int64_t tokenId, bool inBackpack, int mode) { return shownPopUI(TokenInfoUI::create(tokenId, inBackpack, mode)); });
  // A negative tab leaves the scene on the tab it starts with; zero and above select one.
  slots.kongfuScene.fill([](bool openMeridians, int tab) -> SceneBase* {
    KongfuScene* scene = KongfuScene::create(openMeridians);
    if (scene != nullptr && tab >= 0) scene->SetTabIndex(tab);
    return scene;
  });
}
