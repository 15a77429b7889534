#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "uikit/PendingRequest.h"
#include "uikit/PopUI.h"

class Message;
struct MemberBean;
struct OtherGangBean;

// The card of another guild: name, number, level, fame, member count and up to four leaders.
// From it the player applies to join, looks at all its members, or, as the master of a hidden
// guild, launches the daily sneak attack, played back in the battle scene. It owns a copy of the
// last card the server sent for the guild.
class GangOtherUI : public PopUI {
 public:
  GangOtherUI();
  ~GangOtherUI() override;

  static constexpr int CLOSE_TAG = 20;
  static constexpr int MEMBERS_TAG = 100;
  static constexpr int JOIN_TAG = 200;
  static constexpr int SNEAK_TAG = 300;
  static constexpr int SLOT_TAG_BASE = 1000;
  static constexpr int SLOTS = 4;
  static constexpr int JOINED_CODE = 11;
  static constexpr int64_t SNEAK_SILVER = 1000000;

  static GangOtherUI* create(int64_t gangId);
  bool init(int64_t gangId);

  void refresh();
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);
  void onEnter() override;

  // The members who fill the four slots: job 1 passed over, highest job first, at most four.
  static std::vector<const MemberBean*> leaders(const std::vector<std::unique_ptr<MemberBean>>& members);
  // The refusal of a confirmed sneak attack, or "" when it may be sent.
  static std::string sneakRefusal();

  int64_t getGangId() const { return m_GangId; }
  const OtherGangBean* getCard() const { return m_Card.get(); }
  platform::Node* getSlot(int index) const;

 protected:

  platform::Node* getBackground() override;
  platform::Node* getTitleBg() override { return nullptr; }
  platform::Size getSize() override { return platform::Size(705.0f, 976.0f); }

 private:
  void onCard(Message* message);
  void askSneak();

  int64_t m_GangId = 0;
  std::unique_ptr<OtherGangBean> m_Card;
  platform::Node* m_Content = nullptr;  // child
  PendingRequest m_CardRequest{this};
  PendingRequest m_Sneak{this};
  // The application shows no spinner; its switch to the guild lives on the scene.
  PendingRequest m_Join{this, false};
};
