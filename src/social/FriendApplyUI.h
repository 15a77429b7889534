#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/widgets/TableView.h"
#include "uikit/PopUI.h"

class Message;
struct MsgRecordBean;
struct ResOtherPlayerMessage;

// The friend applications popup: the application records of the friend store, newest first,
// each as one sentence by its status; an unanswered one offers the applicant's profile, accept
// and refuse. Its result flag turns true when the records change while it is open, so the friend
// list redraws when it closes.
//
// It draws from copies of the records taken at each refresh; a full record list from the server
// (which deletes the store's records) redraws it too.
class FriendApplyUI : public PopUI, public platform::TableViewDataSource {
 public:
  FriendApplyUI();
  static constexpr int CLOSE_TAG = 5;
  static constexpr int VIEW_TAG_BASE = 1000;
  static constexpr int ACCEPT_TAG_BASE = 2000;
  static constexpr int REFUSE_TAG_BASE = 3000;
  static constexpr float REENABLE_SECONDS = 3.0f;

  static FriendApplyUI* create();
  bool init() override;

  void refresh();
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);
  void onEnter() override;

  // The sentence of a record of that status about the player named `name`.
  static std::string statusSentence(int status, const std::string& name);

  platform::TableView* getTable() const { return m_Table; }
  size_t getRecordCount() const { return m_Records.size(); }

  platform::Size tableCellSizeForIndex(platform::TableView* table, ssize_t idx) override;
  platform::Size cellSizeForTable(platform::TableView* table) override;
  platform::TableViewCell* tableCellAtIndex(platform::TableView* table, ssize_t idx) override;
  ssize_t numberOfCellsInTableView(platform::TableView* table) override;

 protected:
  ~FriendApplyUI() override;

  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }
  platform::Size getSize() override { return platform::Size(690.0f, 960.0f); }

 private:
  const MsgRecordBean* recordAtRow(ssize_t row) const;
  void onSucceed(Message* message);

  platform::TableView* m_Table = nullptr;  // child
  std::vector<std::unique_ptr<MsgRecordBean>> m_Records;
};
