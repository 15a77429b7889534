#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/widgets/TableView.h"
#include "uikit/PendingRequest.h"
#include "uikit/PopUI.h"

class Message;
struct MemberBean;
struct ResOtherPlayerMessage;

// The member list of the own guild: every member with portrait, level, job, liveness title,
// power, liveness, contribution and online state; the profile of a member; and, by the player's
// own job, promoting, demoting, expelling and hiring the selected member.
//
// It keeps member ids, the player's own first, and looks each record up again in GangManager when
// it draws or acts; a member who has gone is skipped.
class GangMemberUI : public PopUI, public platform::TableViewDataSource, public platform::TableViewDelegate {
 public:
  GangMemberUI();
  ~GangMemberUI() override;

  static constexpr int PROMOTE_TAG = 50;
  static constexpr int DEMOTE_TAG = 51;
  static constexpr int EXPEL_TAG = 52;
  static constexpr int HIRE_TAG = 53;
  static constexpr int GIFT_TAG = 54;
  static constexpr int PORTRAIT_TAG = 65;
  static constexpr int LIVENESS_TAG = 100;
  static constexpr int ROW_BG_TAG = 10;
  static constexpr int HIGHLIGHT_TAG = 5;
  static constexpr int MIN_HIRE_LEVEL = 11;

  static GangMemberUI* create();
  bool init() override;

  void refresh();
  // -1 hides every action button; any other value shows those the player's own job allows.
  void refreshButtons(int job);
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);
  void onEnter() override;
  void onExit() override;

  // The buttons a player of `ownJob` may use (0: no member record, no buttons).
  static std::vector<int> actionTags(int ownJob, bool withGift);
  // "在线", or how long ago the member was last on line.
  static std::string stateText(int8_t online, int32_t offlineMinutes);
  // The ids of `members` with `ownId`'s first and the others in their order.
  static std::vector<int64_t> orderedIds(const std::vector<int64_t>& members, int64_t ownId);
  // One row of a member list: the own list shows "liveness/next" and the online state, another
  // guild's list only the liveness. Portrait button tagged `portraitTag`.
  static platform::Node* makeRow(const MemberBean& member, bool ownList, int portraitTag, platform::Ref* target,
                                 platform::Control::Handler handler);

  const std::vector<int64_t>& getMemberIds() const { return m_MemberIds; }
  int getSelectedRow() const { return m_Selected; }
  platform::TableView* getTable() const { return m_Table; }
  platform::ControlButton* getButton(int tag) const;

  platform::Size cellSizeForTable(platform::TableView* table) override;
  platform::TableViewCell* tableCellAtIndex(platform::TableView* table, ssize_t idx) override;
  ssize_t numberOfCellsInTableView(platform::TableView* table) override;
  void tableCellTouched(platform::TableView* table, platform::TableViewCell* cell) override;

 protected:

  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }
  platform::Size getSize() override { return platform::Size(683.0f, 1000.0f); }

 private:
  // The record of the row `fromTop`, null when it has gone.
  MemberBean* memberAt(int fromTop) const;
  void select(int fromTop);
  void updateRow(int fromTop);
  void promote(const MemberBean& member);
  void onProfile(const ResOtherPlayerMessage* message);

  std::vector<int64_t> m_MemberIds;
  int m_Selected = -1;
  platform::TableView* m_Table = nullptr;  // child
  std::vector<platform::ControlButton*> m_Buttons;  // children
  // A profile was asked for here and has not come: only then is the answer this popup's.
  PendingRequest m_ProfileRequest{this};
};
