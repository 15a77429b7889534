#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/widgets/ControlButton.h"
#include "platform/widgets/TableView.h"
#include "protocol/BattleMessages.h"
#include "uikit/PopUI.h"
#include "uikit/PendingRequest.h"

namespace platform {
class Label;
class Sprite;
}  // namespace platform

// The world boss's popup: the damage ranking with each player's share and reward, one line about
// the player, the attack and the player's blessings. The attempts left are the opener's, read
// once; with none left the confirm popup sells an attack for silver.
class DemonKingReturnUI : public PopUI, public platform::TableViewDataSource {
 public:
  static constexpr int ATTACK_TAG = 20;
  static constexpr int BLESSINGS_TAG = 30;
  static constexpr int MIN_ROWS = 10;
  static const char* const kSheet;
  static const char* const kTexture;

  static DemonKingReturnUI* create(int remainingAttempts);
  bool init(int remainingAttempts);
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  platform::Size cellSizeForTable(platform::TableView*) override { return platform::Size(580, 70); }
  platform::TableViewCell* tableCellAtIndex(platform::TableView* table, ssize_t idx) override;
  ssize_t numberOfCellsInTableView(platform::TableView*) override;

  void onEnter() override;
  void onExit() override;

  const std::vector<std::unique_ptr<WorldBossRankData>>& getRows() const { return m_Rows; }
  platform::TableView* getTable() const { return m_Table; }
  platform::Label* getLine() const { return m_Line; }
  platform::Sprite* getTitleSprite() const { return m_TitleSprite; }

  DemonKingReturnUI() = default;

 protected:
  ~DemonKingReturnUI() override;
  platform::Size getSize() override { return platform::Size(670, 1000); }
  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }

 private:
  void onRank(const ResWorldBossRankMessage* message);

  int m_Attempts = 0;
  std::vector<std::unique_ptr<WorldBossRankData>> m_Rows;
  platform::TableView* m_Table = nullptr;
  platform::Label* m_Line = nullptr;
  platform::Sprite* m_TitleSprite = nullptr;
  PendingRequest m_Open{this};
  PendingRequest m_Attack{this};
};
