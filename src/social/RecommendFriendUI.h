#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/widgets/TableView.h"
#include "uikit/PendingRequest.h"
#include "uikit/PopUI.h"

class Message;
struct ReCommInfo;
struct ResOtherPlayerMessage;

// The friend recommendations popup: a batch of players the server recommends, the last of the
// batch first, each with a button that sends a friend application and a head that opens the
// player's profile; "换一批" asks for another batch. It owns copies of the batch.
class RecommendFriendUI : public PopUI, public platform::TableViewDataSource {
 public:
  RecommendFriendUI();
  static constexpr int CLOSE_TAG = 5;
  static constexpr int NEXT_BATCH_TAG = 10;
  static constexpr int APPLY_TAG_BASE = 100;
  static constexpr int HEAD_TAG_BASE = 1000;
  static constexpr float REENABLE_SECONDS = 3.0f;

  static RecommendFriendUI* create();
  bool init() override;

  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);
  void onEnter() override;

  // "35级 name": the level, "级", one blank and the name.
  static std::string levelLine(int level, const std::string& name);

  platform::TableView* getTable() const { return m_Table; }
  size_t getPlayerCount() const { return m_Players.size(); }

  platform::Size cellSizeForTable(platform::TableView* table) override;
  platform::TableViewCell* tableCellAtIndex(platform::TableView* table, ssize_t idx) override;
  ssize_t numberOfCellsInTableView(platform::TableView* table) override;

 protected:
  ~RecommendFriendUI() override;

  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }
  platform::Size getSize() override { return platform::Size(690.0f, 960.0f); }

 private:
  void onBatch(Message* message);
  void askForBatch();

  platform::TableView* m_Table = nullptr;  // child
  std::vector<std::unique_ptr<ReCommInfo>> m_Players;
  PendingRequest m_BatchRequest{this};
};
