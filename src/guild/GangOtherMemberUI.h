#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/widgets/TableView.h"
#include "uikit/PendingRequest.h"
#include "uikit/PopUI.h"

class Message;
struct MemberBean;
struct ResOtherPlayerMessage;

// All members of another guild, drawn like the own member list without online state; a touch
// on a portrait opens that member's profile. It owns copies of the members it was given.
class GangOtherMemberUI : public PopUI, public platform::TableViewDataSource {
 public:
  GangOtherMemberUI();
  ~GangOtherMemberUI() override;

  static constexpr int PORTRAIT_TAG = 100;

  static GangOtherMemberUI* create(const std::vector<std::unique_ptr<MemberBean>>& members);
  bool init(const std::vector<std::unique_ptr<MemberBean>>& members);

  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  size_t getMemberCount() const { return m_Members.size(); }
  platform::TableView* getTable() const { return m_Table; }

  platform::Size cellSizeForTable(platform::TableView* table) override;
  platform::TableViewCell* tableCellAtIndex(platform::TableView* table, ssize_t idx) override;
  ssize_t numberOfCellsInTableView(platform::TableView* table) override;

 protected:

  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }
  platform::Size getSize() override { return platform::Size(683.0f, 880.0f); }

 private:
  void onProfile(const ResOtherPlayerMessage* message);

  std::vector<std::unique_ptr<MemberBean>> m_Members;
  platform::TableView* m_Table = nullptr;  // child
  // A profile was asked for here and has not come: only then is the answer this popup's.
  PendingRequest m_ProfileRequest{this};
};
