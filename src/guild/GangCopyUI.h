#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/widgets/TableView.h"
#include "uikit/PendingRequest.h"
#include "uikit/PopUI.h"

class Message;
struct GangMapMonsterInfo;

// One guild copy: its monsters with power and life left, or who defeated them, the player's
// challenges left today and, for today's copy, an attack on each living monster.
class GangCopyUI : public PopUI, public platform::TableViewDataSource {
 public:
  static constexpr int ATTACK_TAG = 1000;  // + row

  static GangCopyUI* create(int32_t copyId, const std::string& name, int32_t level);
  bool init(int32_t copyId, const std::string& name, int32_t level);
  void onEnter() override;
  void onExit() override;

  void refreshData();
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  // Living monsters first, the most worn-down first; defeated ones after.
  static void sortMonsters(std::vector<std::unique_ptr<GangMapMonsterInfo>>& monsters);

  platform::Size cellSizeForTable(platform::TableView*) override { return platform::Size(611.0f, 137.0f); }
  platform::TableViewCell* tableCellAtIndex(platform::TableView* table, ssize_t idx) override;
  ssize_t numberOfCellsInTableView(platform::TableView*) override { return static_cast<ssize_t>(m_Monsters.size()); }

  int32_t copyId() const { return m_CopyId; }
  const std::vector<std::unique_ptr<GangMapMonsterInfo>>& monsters() const { return m_Monsters; }
  platform::TableView* table() const { return m_Table; }

 protected:
  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }
  platform::Size getSize() override { return platform::Size(685.0f, 993.0f); }

 private:
  void onMonsters(Message* message);

  int32_t m_CopyId = 0;
  std::string m_Name;
  int32_t m_Level = 0;
  int8_t m_ChallengesLeft = 0;
  std::vector<std::unique_ptr<GangMapMonsterInfo>> m_Monsters;
  platform::TableView* m_Table = nullptr;  // child
  platform::Label* m_Rest = nullptr;       // child
  platform::Node* m_Content = nullptr;     // child
  PendingRequest m_MonsterRequest{this};
  PendingRequest m_Attack{this};
};
