#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/widgets/ControlButton.h"
#include "platform/widgets/ScrollView.h"
#include "protocol/BackpackMessages.h"
#include "uikit/PopUI.h"
#include "uikit/PendingRequest.h"

namespace platform {
class Label;
class Node;
class ScrollView;
}  // namespace platform

// The baptize popup that rerolls a piece's unlocked dark-gold lines for gold ingots. The player
// ticks the lines to keep (the price grows with them), rolls, and then keeps the new lines or
// the old ones. Locked lines and kung-fu bonuses are never rolled. It keeps its own copy of the
// piece and takes the store's state of it again after a kept roll.
class EquipBaptizeUI : public PopUI, public platform::ScrollViewDelegate {
 public:
  static constexpr int BAPTIZE_TAG = 1;
  static constexpr int KEEP_OLD_TAG = 2;
  static constexpr int KEEP_NEW_TAG = 3;
  static constexpr int CLOSE_TAG = 5;
  // + attribute id of the line
  static constexpr int TICK_BOX_TAG_BASE = 1000;
  static constexpr int DISCOUNT_ACTIVITY = 10026;
  static constexpr int SUCCESS_KIND = 66;

  static EquipBaptizeUI* create(const EquipInfo* piece);
  bool init(const EquipInfo* piece);

  // 2 x grade, +30 for one kept line, +80 for two; a discount of 1 to 100 percent applies in
  // single precision, truncated; any other discount is none.
  static int price(int grade, int kept, int discountPercent);
  // The discount percentage of the running baptize activity, 0 when none runs.
  static int activityDiscount();
  // Name "+" value, and the "(最大：...)" text; an id outside the table gives "+" and "".
  static std::pair<std::string, std::string> getAnjinAttStr(const AnJinAtt* line);
  static std::string getKongfuGroupStr(const KungFuAndEquip* bonus);

  void refreshData();
  void scrollViewDidScroll(platform::ScrollView* view) override;
  void setPrice();
  void onCheckBoxClick(platform::Ref* sender, platform::Control::EventType event);
  void onButtonClick(platform::Ref* sender, platform::Control::EventType event);
  void onEnter() override;
  void closeLayer() override;

  const EquipInfo* getPiece() const { return m_Piece.get(); }
  const std::vector<int16_t>& getRerollList() const { return m_Reroll; }
  int getKeptCount() const { return m_Kept; }
  int getPrice() const { return m_Price; }
  int getState() const { return m_State; }
  platform::Node* getList() const;

 protected:
  platform::Size getSize() override { return platform::Size(656.0f, 1000.0f); }
  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }

 private:
  void onRolled(const std::vector<std::unique_ptr<AnJinAtt>>& lines);
  void onKept();
  // Builds the rows near the scroll's window from the lists refreshData gathered.
  void buildShownRows();

  std::unique_ptr<EquipInfo> m_Piece;
  std::vector<int16_t> m_Reroll;
  int m_Kept = 0;
  // The rows as laid out: locked lines then kung-fu bonuses on the left, the unlocked lines under
  // them, a roll's new lines beside those; pointers into m_Piece and m_Pending.
  std::vector<std::string> m_LockedRows;
  std::vector<const AnJinAtt*> m_UnlockedRows;
  std::vector<const AnJinAtt*> m_PendingRows;
  float m_ListHeight = 0.0f;
  static constexpr float kNothingShown = -1.0e9f;
  float m_ShownBlock = kNothingShown;  // the step of the window the rows were last built for
  int m_Price = 0;
  std::vector<std::unique_ptr<AnJinAtt>> m_Pending;
  std::vector<size_t> m_Positions;
  int m_State = 0;
  bool m_Closing = false;
  platform::ScrollView* m_Scroll = nullptr;
  platform::Node* m_CostRow = nullptr;
  platform::Node* m_DecisionRow = nullptr;
  platform::Label* m_PriceLabel = nullptr;
  PendingRequest m_Roll{this};
  PendingRequest m_Keep{this};
};
