#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "events/model/WulinStateInfo.h"
#include "platform/widgets/ControlButton.h"
#include "platform/widgets/TableView.h"
#include "protocol/ArenaMessages.h"
#include "uikit/PendingRequest.h"
#include "uikit/PopUI.h"

namespace platform {
class Label;
class Sprite;
}  // namespace platform

// The preselection points ranking of one level group: rank, name and points, the player's own
// rank, and two buttons to the other groups. The table always has at least ten rows.
class MartialLayerRank : public PopUI, public platform::TableViewDataSource {
 public:
  MartialLayerRank() = default;
  static constexpr int GROUP_TAG = 100;  // and 101
  static constexpr int MIN_ROWS = 10;
  static const char* const kSheet;
  static const char* const kTexture;

  // The rank pictures of a rank, left to right (none from 100 on).
  static std::vector<std::string> rankPictures(int rank);
  // The two other groups, the lower first.
  static std::array<MARTIAL_RANK, 2> otherGroups(MARTIAL_RANK group);

  static MartialLayerRank* create(MARTIAL_RANK group);
  bool init(MARTIAL_RANK group);

  void switchRankType(MARTIAL_RANK group);
  void refreshData();
  void onGroupTouch(platform::Ref* sender, platform::Control::EventType event);

  platform::Size tableCellSizeForIndex(platform::TableView* table, ssize_t idx) override;
  platform::TableViewCell* tableCellAtIndex(platform::TableView* table, ssize_t idx) override;
  ssize_t numberOfCellsInTableView(platform::TableView*) override;

  void onEnter() override;

  MARTIAL_RANK getGroup() const { return m_Group; }
  const std::vector<std::unique_ptr<WulinFightRank>>& getRows() const { return m_Rows; }
  platform::Label* getOwnRank() const { return m_OwnRank; }
  platform::TableView* getTable() const { return m_Table; }

 protected:
  ~MartialLayerRank() override;
  platform::Size getSize() override { return platform::Size(670, 1000); }
  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }

 private:
  void request();
  void relabel();
  // The data row of a table cell, counted from the top.
  ssize_t dataRow(ssize_t idx) const { return std::max<ssize_t>(MIN_ROWS, static_cast<ssize_t>(m_Rows.size())) - 1 - idx; }

  MARTIAL_RANK m_Group = MARTIAL_RANK_ZONGSHI;
  std::array<MARTIAL_RANK, 2> m_Others{};
  int32_t m_MyRank = 0;
  std::vector<std::unique_ptr<WulinFightRank>> m_Rows;
  platform::TableView* m_Table = nullptr;
  platform::Label* m_OwnRank = nullptr;
  platform::ControlButton* m_Buttons[2] = {nullptr, nullptr};
  PendingRequest m_Wait{this};
};
