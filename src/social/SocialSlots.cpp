/*
 * Connects the switchboard's social slots to this feature's screens. Each popup slot creates its
 * popup and hands it back already shown, while the team scene slot only creates the scene and
 * returns it.
 */
#include "social/SocialSlots.h"

#include <utility>

#include "platform/engine/Director.h"
#include "social/FriendPromptUI.h"
#include "social/MailboxUI.h"
#include "social/MyFirendUI.h"
#include "social/TeamCityUI.h"
#include "social/TeamScene.h"
#include "uikit/SlotOpeners.h"

namespace {

PopUI* openPrompt(FriendPromptArgs args, std::function<void(bool)> onClose) {
  FriendPromptUI* prompt = FriendPromptUI::create(args.mode, args.friendRecord, args.member, std::move(args.partners),
                                                  args.value, args.int1, args.int2, args.int3, args.int4);
  if (prompt == nullptr) return nullptr;
  prompt->show();
  // An empty onClose leaves the prompt's own close callback as it was.
  if (onClose) prompt->m_CloseCallback = std::move(onClose);
  return prompt;
}

}  // namespace

void fillSocialSlots(Switchboard::Social& slots) {
  slots.openPrompt.fill(openPrompt);
  slots.openMailbox.fill([] { return shownPopUI(MailboxUI::create()); });
  slots.openFriends.fill([] { return shownPopUI(MyFirendUI::create()); });
  slots.openTeamCity.fill([](int mode, int copy) { return shownPopUI(TeamCityUI::create(mode, copy)); });
  slots.teamScene.fill([]() -> SceneBase* { return TeamScene::create(); });
  // With no running scene the answer is false, since a dynamic_cast of null gives null.
  slots.inTeamScene.fill([] { return dynamic_cast<TeamScene*>(platform::Director::getInstance()->getRunningScene()) != nullptr; });
}
