#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/widgets/TableView.h"
#include "uikit/PopUI.h"

class Message;
struct MyHireBean;

// The popup in which the player picks at most two battle partners among the other members of
// the team and the players hired today. Closing it after a change asks, through the confirm
// popup's mode 9, whether to save the choice.
//
// It keeps copies of the hired players and the ids of the team members; a member is looked up
// again in the team store whenever its box is drawn.
class FriendBattleUI : public PopUI, public platform::TableViewDataSource {
 public:
  static constexpr int CLOSE_TAG = 5;
  static constexpr int HIRE_TAG_BASE = 100;
  static constexpr int MEMBER_TAG_BASE = 1000;
  static constexpr int TICK_TAG = 1;

  static FriendBattleUI* create();

  void refreshTeamMember();
  void refreshHireFriend();
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);
  void onEnter() override;

  // The request the choice gives: members first, then hired players, 0 for an empty place.
  static std::pair<int64_t, int64_t> partnerIds(const std::vector<int64_t>& members,
                                                const std::vector<int64_t>& hired);

  const std::vector<int64_t>& getChosenMembers() const { return m_ChosenMembers; }
  const std::vector<int64_t>& getChosenHired() const { return m_ChosenHired; }
  const std::vector<int64_t>& getMemberIds() const { return m_MemberIds; }
  size_t getHiredCount() const { return m_Hired.size(); }
  bool isChanged() const { return m_Changed; }
  platform::TableView* getTable() const { return m_Table; }
  platform::Node* getMemberFrame() const { return m_MemberFrame; }

  platform::Size cellSizeForTable(platform::TableView* table) override;
  platform::TableViewCell* tableCellAtIndex(platform::TableView* table, ssize_t idx) override;
  ssize_t numberOfCellsInTableView(platform::TableView* table) override;

 protected:
  FriendBattleUI();
  ~FriendBattleUI() override;

  bool init() override;
  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }
  platform::Size getSize() override { return platform::Size(690.0f, 1000.0f); }

 private:
  platform::Node* makeBox(int tag, int64_t id, const std::string& head, const std::string& badge,
                          const std::string& name, int level, int power, bool ticked);
  void onTick(platform::Node* box, int tag);
  void onHireList(Message* message);
  void askToSave();

  platform::TableView* m_Table = nullptr;  // child of the lower frame
  platform::Node* m_MemberFrame = nullptr;  // child
  std::vector<std::unique_ptr<MyHireBean>> m_Hired;
  std::vector<int64_t> m_MemberIds;
  std::vector<int64_t> m_ChosenHired;
  std::vector<int64_t> m_ChosenMembers;
  bool m_Changed = false;
};
