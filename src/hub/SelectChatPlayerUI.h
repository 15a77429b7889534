#pragma once

#include <memory>
#include <vector>

#include "core/GlobalData.h"
#include "hub/GameBattleUI.h"
#include "uikit/PendingRequest.h"
#include "uikit/PopUI.h"

struct ResOtherPlayerMessage;

namespace platform {
class Node;
}

// The private-chat target picker: the recent partners of one chat channel as cards, four a row.
// A card asks the server for that player's profile and shows it; the profile's private-chat
// button makes the player the target and closes this picker by its name.
//
// The partners are copied when the picker is made, so a partner the shared list drops later
// still shows and can be touched. The picker owns the copy of the profile answer it hands to the
// profile popup and frees it when it goes.
class SelectChatPlayerUI : public PopUI {
 public:
  static constexpr int CLOSE_TAG = 5;
  static constexpr int CARD_TAG = 1000;  // + index
  static constexpr int MAX_CARDS = 12;

  static SelectChatPlayerUI* create(BattleUIType channel);
  bool init(BattleUIType channel);

  void refreshData();
  platform::Node* getOnePlayBox(int index);
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  const std::vector<ChatCandidate>& getPartners() const { return m_Partners; }
  platform::Node* getEmptyFrame() const { return m_EmptyFrame; }
  BattleUIType getChannel() const { return m_Channel; }

 protected:
  ~SelectChatPlayerUI() override;
  platform::Size getSize() override { return platform::Size(690.0f, 890.0f); }

 private:
  void onProfile(const ResOtherPlayerMessage* message);

  BattleUIType m_Channel = BATTLE_UI_WORLD;
  std::vector<ChatCandidate> m_Partners;
  platform::Node* m_EmptyFrame = nullptr;  // child
  PendingRequest m_ProfileRequest{this};
};
