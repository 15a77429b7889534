#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/widgets/ControlButton.h"
#include "platform/widgets/TableView.h"
#include "protocol/PlayerMessages.h"
#include "uikit/PopUI.h"
#include "uikit/PendingRequest.h"

// The player's demon-king blessings: each held blessing with its name, description and days
// left, and a check box that makes one the blessing in use.
class MineBuff : public PopUI, public platform::TableViewDataSource {
 public:
  static constexpr int MIN_ROWS = 10;
  static constexpr int TICK_TAG = 10;
  static constexpr int32_t SWITCHED_CODE = 77;

  // Days left of a blessing gained at `gainedMs` (milliseconds) when the server time is `now` (seconds).
  static int64_t daysLeft(int64_t now, int64_t gainedMs);

  static MineBuff* create();
  bool init() override;
  void onBoxTouch(platform::Ref* sender, platform::Control::EventType event);

  platform::Size cellSizeForTable(platform::TableView*) override { return platform::Size(570, 150); }
  platform::TableViewCell* tableCellAtIndex(platform::TableView* table, ssize_t idx) override;
  ssize_t numberOfCellsInTableView(platform::TableView*) override;

  void onEnter() override;

  int32_t getCurrent() const { return m_Current; }
  const std::vector<std::unique_ptr<PlayerYaoWangBuff>>& getBuffs() const { return m_Buffs; }
  platform::TableView* getTable() const { return m_Table; }

  MineBuff() = default;

 protected:
  ~MineBuff() override;
  platform::Size getSize() override { return platform::Size(670, 1000); }
  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }

 private:
  void onBuffs(const ResYaowangBuffIdsMessage* message);

  std::map<int32_t, std::pair<std::string, std::string>> m_Kings;  // id -> name, description
  std::vector<std::unique_ptr<PlayerYaoWangBuff>> m_Buffs;
  int32_t m_Current = 0;
  platform::TableView* m_Table = nullptr;
  PendingRequest m_List{this};
  PendingRequest m_Switch{this};
};
