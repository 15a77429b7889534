#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/widgets/ControlButton.h"
#include "platform/widgets/TableView.h"
#include "protocol/SummitMessages.h"
#include "uikit/PendingRequest.h"
#include "uikit/PopUI.h"

struct ResOtherPlayerMessage;

// The summit ranking: players by the summit level they reached, best at the top, each row with
// rank, portrait, name and level; another player's portrait opens that player's profile. The
// list is the player store's; the popup keeps copies of the rows it shows.
class BrightSummitRankUI : public PopUI, public platform::TableViewDataSource {
 public:
  static constexpr int CLOSE_TAG = 20;
  static constexpr int HEAD_TAG_BASE = 100;
  static const char* const kSheet;
  static const char* const kTexture;

  BrightSummitRankUI() = default;
  static BrightSummitRankUI* create();
  bool init() override;

  void refreshRanks();
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  platform::Size cellSizeForTable(platform::TableView*) override { return platform::Size(609, 110); }
  platform::TableViewCell* tableCellAtIndex(platform::TableView* table, ssize_t idx) override;
  ssize_t numberOfCellsInTableView(platform::TableView*) override { return static_cast<ssize_t>(m_Ranks.size()); }

  void onEnter() override;
  void onExit() override;

  const std::vector<std::unique_ptr<CustomsRankInfo>>& getRanks() const { return m_Ranks; }
  platform::TableView* getTable() const { return m_Table; }

 protected:
  ~BrightSummitRankUI() override;
  platform::Size getSize() override { return platform::Size(691, 995); }
  platform::Node* getBackground() override;

 private:
  void onProfile(const ResOtherPlayerMessage* message);

  std::vector<std::unique_ptr<CustomsRankInfo>> m_Ranks;
  platform::TableView* m_Table = nullptr;
  PendingRequest m_RanksAsk{this};
  PendingRequest m_ProfileAsk{this};
};
