#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/widgets/TableView.h"
#include "uikit/PendingRequest.h"
#include "uikit/PopUI.h"

namespace platform {
class ControlButton;
class Label;
}  // namespace platform
struct MyFriendBean;

// The friend list popup: the friends of the friend store, newest first, the number of friends
// against the friend cap, and the doors to the cap expansion, the applications, the
// recommendations, adding a friend by name and a friend's details.
//
// It draws from copies of the store's friends taken at each refresh, so a list message that
// replaces the store's records never leaves a row pointing at a freed one.
class MyFirendUI : public PopUI, public platform::TableViewDataSource {
 public:
  MyFirendUI();
  static constexpr int CLOSE_TAG = 5;
  static constexpr int EXPAND_TAG = 10;
  static constexpr int APPLY_TAG = 20;
  static constexpr int RECOMMEND_TAG = 30;
  static constexpr int ADD_TAG = 40;
  static constexpr int HEAD_TAG_BASE = 100;
  static constexpr int DOT_TAG = 5;

  static MyFirendUI* create();
  bool init() override;

  void refresh();
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);
  void onEnter() override;
  void onExit() override;

  // "friends/cap" as the count label shows it.
  static std::string countText(size_t friends, int64_t cap);

  platform::TableView* getTable() const { return m_Table; }
  platform::Label* getCountLabel() const { return m_Count; }
  platform::ControlButton* getApplyButton() const { return m_ApplyButton; }
  size_t getFriendCount() const { return m_FriendIds.size(); }

  platform::Size cellSizeForTable(platform::TableView* table) override;
  platform::TableViewCell* tableCellAtIndex(platform::TableView* table, ssize_t idx) override;
  ssize_t numberOfCellsInTableView(platform::TableView* table) override;

 protected:
  ~MyFirendUI() override;

  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }
  platform::Size getSize() override { return platform::Size(690.0f, 960.0f); }

 private:
  // A close callback for the popups opened here: a true result flag redraws the list.
  std::function<void(bool)> refreshOnChange();
  // The store's record of snapshot position `position`, or null.
  const MyFriendBean* friendAt(ssize_t position) const;

  platform::TableView* m_Table = nullptr;        // child
  platform::Label* m_Count = nullptr;            // child
  platform::ControlButton* m_ApplyButton = nullptr;  // child
  // The snapshot: the friends' ids in store order. Rows look their record up in the store (at the
  // same place while the list is unchanged), so a refresh copies ids, not records.
  std::vector<int64_t> m_FriendIds;
  PendingRequest m_ListRequest{this};
};
