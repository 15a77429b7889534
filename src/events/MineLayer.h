#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/widgets/ControlButton.h"
#include "protocol/CommonRecords.h"
#include "protocol/MiningMessages.h"
#include "uikit/PageHandlers.h"
#include "uikit/PendingRequest.h"
#include "uikit/TabLayer.h"

namespace platform {
class Label;
class PageView;
class ScrollView;
class Sprite;
}  // namespace platform

// The mine scene's first tab: a strip of mines and, for the selected mine, either the demon
// kings that still guard it or, once all are beaten, its points (nine to a page) that players
// occupy, rob and leave. Mines and points are found by their numbers, never by their place in
// the server's list; the strip shows at most MAX_MINES mines and a mine at most MAX_KINGS kings.
class MineLayer : public TabLayer {
 public:
  static constexpr int MAX_MINES = 19;
  static constexpr int MAX_KINGS = 7;
  static constexpr int POINTS_PER_PAGE = 9;
  static constexpr int EXPLAIN_TAG = 1;
  static constexpr int BUY_TIME_TAG = 2;
  static constexpr int BUY_TIME_CARD = 1018;

  // The mine selected when the strip is first built, from the mines' numbers and open flags in
  // list order; 0 for no mine.
  static int32_t initialSelection(const std::vector<std::pair<int32_t, bool>>& mines);
  // The strip's scroll percentage for selected mine `number` of `count` mines.
  static int scrollPercent(int number, int count);

  static MineLayer* create();
  bool init() override;
  void onEnter() override;
  void onExit() override;

  // Presses (touch-up handlers of the strip, the kings, the points and the page's buttons).
  void onMineTouch(platform::Ref* sender, platform::Control::EventType event);
  void onKingTouch(platform::Ref* sender, platform::Control::EventType event);
  void onPointTouch(platform::Ref* sender, platform::Control::EventType event);
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  int32_t getSelected() const { return m_Selected; }
  const std::vector<std::unique_ptr<MiningBean>>& getMines() const { return m_Mines; }
  const std::vector<std::unique_ptr<MiningAddress>>& getPoints() const { return m_Points; }
  platform::ScrollView* getStrip() const { return m_Strip; }
  platform::Node* getKingPage() const { return m_KingPage; }
  platform::Node* getKingContainer() const { return m_KingContainer; }
  platform::Node* getPointPage() const { return m_PointPage; }
  platform::PageView* getPageView() const { return m_PageView; }
  platform::Node* getMyPoint() const { return m_MyPoint; }
  platform::Label* getAttemptsLabel() const { return m_Attempts; }
  platform::ControlButton* getMineButton(int32_t number) const;

  MineLayer() = default;

 private:
  const MiningBean* findMine(int32_t number) const;
  const MiningAddress* findPoint(int32_t number) const;
  void onMines(const ResMiningMessage* message);
  void onPoints(const ResMiningAddresssMessage* message);
  void refresh() override;
  void buildStrip();
  void highlight();
  void redrawKings();
  void redrawPoints();
  void requestPoints();
  void clearPages();

  std::map<int32_t, std::pair<int32_t, int32_t>> m_Table;  // mine number -> lv, needlv
  std::vector<std::unique_ptr<MiningBean>> m_Mines;
  std::vector<std::unique_ptr<MiningAddress>> m_Points;
  int32_t m_Selected = 0;
  bool m_Shown = false;
  platform::ScrollView* m_Strip = nullptr;
  platform::Node* m_StripInner = nullptr;
  std::map<int32_t, platform::ControlButton*> m_MineButtons;  // by mine number, in the strip
  platform::Sprite* m_Highlight = nullptr;
  platform::Node* m_KingPage = nullptr;
  platform::Node* m_KingContainer = nullptr;
  platform::Label* m_Attempts = nullptr;
  platform::Node* m_PointPage = nullptr;
  platform::PageView* m_PageView = nullptr;
  platform::Node* m_Dots = nullptr;
  platform::Sprite* m_CurrentDot = nullptr;
  platform::Node* m_MyPoint = nullptr;
  PageHandlers m_Handlers{"MineLayer"};
  // The mine list, a mine's points and a king's fight, each waiting for its own answer.
  PendingRequest m_MinesAsk;
  PendingRequest m_PointsAsk;
  PendingRequest m_Fight;
};
