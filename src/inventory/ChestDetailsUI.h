#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/widgets/ControlButton.h"
#include "uikit/PopUI.h"
#include "uikit/PendingRequest.h"

namespace platform {
class Label;
class Node;
}  // namespace platform

// The treasure chest popup: kind 1 the gold chest, 2 the silver chest. It shows the chest's
// possible rewards, the keys and chests held, a way to the market for keys and the opening.
class ChestDetailsUI : public PopUI {
 public:
  static constexpr int GOLD = 1;
  static constexpr int SILVER = 2;
  static constexpr int CLOSE_TAG = 5;
  static constexpr int BUY_TAG = 10;
  static constexpr int OPEN_TAG = 20;
  static constexpr int OPENED_CODE = 69;
  static constexpr int SILVER_REWARD = -1;
  static constexpr int GOLD_REWARD = -2;

  struct Reward {
    int id = 0;
    int count = 0;
    bool operator==(const Reward& other) const { return id == other.id && count == other.count; }
  };

  static ChestDetailsUI* create(int kind);
  bool init(int kind);

  // "id,count;id,count;...": a piece without both numbers is left out.
  static std::vector<Reward> parseAward(const std::string& award);

  void refresh();
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);
  void onEnter() override;
  void closeLayer() override;

  int getKind() const { return m_Kind; }
  int getKeyCount() const { return m_Keys; }
  int getChestCount() const { return m_Chests; }
  int64_t getChestId() const { return m_ChestId; }
  const std::vector<Reward>& getRewards() const { return m_Rewards; }
  // The rewards' scrolling content.
  platform::Node* getRewardStrip() const { return m_Strip; }

 protected:
  platform::Size getSize() override { return platform::Size(676.0f, 840.0f); }
  platform::Node* getBackground() override;
  platform::Node* getTitle() override;

 private:
  int chestProp() const;
  int keyProp() const;
  void recorded(int64_t stackId);

  int m_Kind = GOLD;
  int m_Keys = 0;
  int m_Chests = 0;
  int64_t m_ChestId = 0;
  int64_t m_KeyId = 0;
  bool m_Opened = false;  // a success came since the last open: the records after it recount
  // The chest's and key's stacks an open used, until their records come: the counts shown
  // before that are the old ones, so another open waits for them.
  std::vector<int64_t> m_Unrecorded;
  bool m_Closing = false;
  std::vector<Reward> m_Rewards;
  platform::Node* m_Strip = nullptr;
  platform::Label* m_KeyLabel = nullptr;
  platform::Label* m_ChestLabel = nullptr;
  PendingRequest m_Open{this};
};
