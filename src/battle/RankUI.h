#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/widgets/ControlButton.h"
#include "platform/widgets/TableView.h"
#include "protocol/ActivityMessages.h"
#include "protocol/CommonRecords.h"
#include "protocol/RankMessages.h"
#include "uikit/PendingRequest.h"
#include "uikit/PopUI.h"

namespace platform {
class Label;
}  // namespace platform

struct ResOtherPlayerMessage;

// The server's rankings in five tabs: fight power, wealth and level (sent together), the guilds
// by war zone, and a points ranking. A tap on another player's head opens that player's profile.
// The popup keeps its own copies of the rows it shows, so a list a store replaced never shows
// through.
class RankUI : public PopUI, public platform::TableViewDataSource {
 public:
  enum Tab { TAB_POWER = 0, TAB_WEALTH = 1, TAB_LEVEL = 2, TAB_GANG = 3, TAB_POINTS = 4 };
  static constexpr int TABS = 5;
  static constexpr int TAB_TAG_STEP = 10;  // tab i's button: 10 * (i + 1)
  static constexpr int HEAD_TAG_BASE = 1000;
  static constexpr float ROW_WIDTH = 609.0f;
  static constexpr float ROW_HEIGHT = 110.0f;
  static const char* const kSheet;
  static const char* const kTexture;

  // The pictures of a rank and their drawing on a row (RankPictures in the UI kit).
  static std::vector<std::string> rankPictures(int rank);
  static void addRankPictures(platform::Node* row, int rank);
  // "麒麟：" .. "朱雀：" for war zones 1 to 4, "青龙：" for any other.
  static std::string zoneLabel(int zone);
  // The four column headers of a tab.
  static std::vector<std::string> headers(int tab);

  static RankUI* create(int tab);
  bool init(int tab);
  int getTab() const { return m_Tab; }

  void refreshTabs();
  void refreshRanks();
  void refreshGangRanks();
  void refreshLuckRanks();
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  platform::Size cellSizeForTable(platform::TableView*) override { return platform::Size(ROW_WIDTH, ROW_HEIGHT); }
  platform::TableViewCell* tableCellAtIndex(platform::TableView* table, ssize_t idx) override;
  ssize_t numberOfCellsInTableView(platform::TableView*) override;

  void onEnter() override;
  void onExit() override;

  platform::TableView* getTable() const { return m_Table; }
  platform::ControlButton* getTabButton(int tab) const;
  const std::vector<platform::Label*>& getHeaderLabels() const { return m_Headers; }
  const std::vector<std::unique_ptr<LuckRankInfo>>& getLuckRanks() const { return m_LuckRanks; }

  RankUI() = default;

 protected:
  ~RankUI() override;
  platform::Size getSize() override { return platform::Size(694, 1000); }
  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }

 private:
  void fillPlayerRow(platform::TableViewCell* cell, ssize_t idx, size_t index);
  void fillGangRow(platform::TableViewCell* cell, size_t index);
  // The store's record of the shown ranking's entry `index`, or null.
  const RankInfo* rankAt(size_t index) const;
  void onProfile(Message* message);
  void onLuckRanks(Message* message);
  void reload();

  int m_Tab = TAB_POWER;
  // The players of the shown ranking in store order; rows look their records up in the store.
  std::vector<int64_t> m_RankIds;
  std::vector<std::unique_ptr<GangRankBean>> m_Gangs;
  std::vector<std::unique_ptr<LuckRankInfo>> m_LuckRanks;
  std::vector<platform::Label*> m_Headers;  // in the header bar
  PendingRequest m_ProfileAsk{this};
  PendingRequest m_RanksAsk{this};
  platform::TableView* m_Table = nullptr;  // child
};
