/*
 * Declares a popup that acts as its own table's data source, so the table calls back into it for
 * the cell count, sizes and cells. Mode, zone and ranking rows are kept as members, and the
 * widgets are plain pointers to child nodes.
 */
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/widgets/TableView.h"
#include "uikit/PendingRequest.h"
#include "uikit/PopUI.h"

namespace platform {
class ControlButton;
class LayerColor;
}  // namespace platform

class Message;
// The declaration is enough for the row list, but a source file that destroys the popup or its
// rows needs the full type, because unique_ptr deletes it.
struct GangFightRankBean;

// The guild-battle points ranking of one zone, for the running period (mode 1) or the last one
// (mode 2), with the own guild's row below the table.
class PointsRankUI : public PopUI, public platform::TableViewDataSource {
 public:
  static constexpr int ZONE_TAG = 20;  // 20, 30, .. 60 for zones 1..5
  static constexpr int ZONES = 5;
  static constexpr int MIN_ROWS = 10;

  static PointsRankUI* create(int mode);
  bool init(int mode);
  void onEnter() override;
  void onExit() override;

  void refresh();
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  // The digit pictures of a rank, left to right.
  static std::vector<std::string> rankPictures(int rank);

  platform::Size tableCellSizeForIndex(platform::TableView* table, ssize_t idx) override;
  platform::TableViewCell* tableCellAtIndex(platform::TableView* table, ssize_t idx) override;
  ssize_t numberOfCellsInTableView(platform::TableView* table) override;

  int mode() const { return m_Mode; }
  int selectedZone() const { return m_Zone; }
  // Hands out the live list, not a copy, so a row pointer kept by a caller is good only while
  // m_Rows stays unchanged.
  const std::vector<std::unique_ptr<GangFightRankBean>>& rows() const { return m_Rows; }
  platform::TableView* table() const { return m_Table; }
  platform::Node* ownRow() const { return m_OwnRow; }

 protected:
  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }
  platform::Size getSize() override { return platform::Size(670.0f, 1000.0f); }

 private:
  void selectZone(int zone);
  void fillRow(platform::Node* parent, const GangFightRankBean& row, float height);
  void onRanking(Message* message);

  int m_Mode = 1;
  // Zones count from 1, so the start value 0 stands for no zone.
  int m_Zone = 0;
  std::vector<std::unique_ptr<GangFightRankBean>> m_Rows;
  int64_t m_OwnGang = 0;
  // The empty braces start the pointers as null. Array places count from 0 while zones count from
  // 1.
  std::array<platform::ControlButton*, ZONES> m_ZoneButtons{};  // children
  platform::TableView* m_Table = nullptr;                      // child
  platform::LayerColor* m_OwnRow = nullptr;                    // child
  platform::Node* m_Content = nullptr;                         // child
  PendingRequest m_RankRequest{this};
};
