#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "events/model/WulinStateInfo.h"
#include "platform/base/Geometry.h"
#include "platform/engine/Layer.h"
#include "platform/widgets/ControlButton.h"
#include "protocol/CommonRecords.h"
#include "uikit/PendingRequest.h"

class PageHandlers;
struct ResWulinFight2Message;

namespace platform {
class ScrollView;
}

// The knock-out bracket of one level group: sixteen players in eight first-stage matches, the
// quarter-finals, the semi-finals, the match for third place and a final of three games, on a
// board that scrolls both ways. Fought matches get a report button; first-stage players can be
// cheered until their match is fought; a player's name bets on an unfought match. Two buttons
// show the other groups' brackets and one leads back to the preselection page (not in review
// mode, which looks at last season).
//
// Pairs beyond the bracket's places and pairs without two players are left out.
class MartialLayerElimination : public platform::Layer {
 public:
  MartialLayerElimination();
  enum Stage { FIRST = 0, QUARTER = 1, SEMI = 2, THIRD = 3, FINAL = 4, STAGES = 5 };
  // Name places and report places of each stage (the third place and the final have the upper
  // name first).
  static constexpr int NAMES[STAGES] = {16, 8, 4, 2, 2};
  static constexpr int PAIRS[STAGES] = {8, 4, 2, 1, 3};
  static constexpr int PRESELECTION_TAG = 100;
  static constexpr int OTHER_GROUP_TAG = 101;  // and 102
  static constexpr int NAME_TAG_BASE = 1000;   // + 100 * stage + name
  static constexpr int CHAMPION_TAG = 1900;
  static constexpr int CHEER_TAG_BASE = 2000;   // + first-stage name
  static constexpr int REPORT_TAG_BASE = 3000;  // + 100 * stage + pair
  static constexpr float X = 700.0f;
  static constexpr float Y = 500.0f;
  static constexpr float T = 1000.0f;

  // Where the names and reports stand on the board.
  static platform::Vec2 namePosition(int stage, int name);
  static platform::Vec2 reportPosition(int stage, int pair);
  static platform::Vec2 championPosition() { return platform::Vec2(X + 370, Y); }
  // The names of pair `pair` of `stage` (first player's, second player's); false beyond the
  // bracket's places.
  static bool pairNames(int stage, int pair, int& first, int& second);
  // The pair a name belongs to, or -1.
  static int pairOfName(int stage, int name);

  // The finalist who won game `game` (0 to 2): 1 upper (pair 0's first player), 2 lower, 0 not
  // decided. The winner is told apart by player id, so a game that lists the finalists the other
  // way round still counts for the right one.
  static int finalWinner(const std::vector<std::unique_ptr<WulinFightPair>>& final, size_t game);
  // The champion once all three games are decided: 1 upper, 2 lower, or 0.
  static int champion(const std::vector<std::unique_ptr<WulinFightPair>>& final);

  // One connecting line: a dot stretched from `start` by a scale action.
  struct Line {
    platform::Vec2 anchor;
    platform::Vec2 start;
    float delay;  // < 0: shown at once
    platform::Vec2 scale;
    float duration;
  };
  static std::vector<Line> lineLayout(float dotWidth);

  // The two other groups, the lower first.
  static std::array<FINAL_TYPE, 2> otherGroups(FINAL_TYPE group);

  static MartialLayerElimination* create(int8_t state, int8_t finalGroup, FINAL_TYPE group, bool review);
  bool init(int8_t state, int8_t finalGroup, FINAL_TYPE group, bool review);

  void refreshData();
  void refreshData2();
  void addLine();
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);
  void onNameBtnTouch(platform::Ref* sender, platform::Control::EventType event);
  void onGuLiBtnTouch(platform::Ref* sender, platform::Control::EventType event);
  void onZhanBaoBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  void onEnter() override;
  void onExit() override;

  // Asked of the scene: (page, bracket group, review).
  std::function<void(LAYER_TYPE, FINAL_TYPE, bool)> m_Callback;

  FINAL_TYPE getGroup() const { return m_Group; }
  bool isReview() const { return m_Review; }
  platform::ScrollView* getBoard() const { return m_Board; }
  platform::ControlButton* getName(int stage, int name) const;
  platform::ControlButton* getChampion() const { return m_Champion; }
  platform::ControlButton* getCheer(int name) const;
  platform::ControlButton* getReport(int stage, int pair) const;
  const std::vector<std::unique_ptr<WulinFightPair>>& getPairs(int stage) const { return m_Pairs[stage]; }
  int getLineCount() const { return m_LineCount; }

 protected:
  ~MartialLayerElimination() override;

 private:
  void onBracket(const ResWulinFight2Message* answer);
  void buildWidgets();
  // Pair `pair` of `stage` when the answer held it with two players, else null.
  const WulinFightPair* pairAt(int stage, int pair) const;
  void openAlert(int kind, const WulinPlayer* first, const WulinPlayer* second);
  void ask(LAYER_TYPE layer, FINAL_TYPE group, bool review);

  int8_t m_State = 0;
  int8_t m_FinalGroup = 0;
  FINAL_TYPE m_Group = FINAL_ZONGSHI;
  bool m_Review = false;
  bool m_LinesDrawn = false;
  int m_LineCount = 0;
  std::array<FINAL_TYPE, 2> m_Others{};
  std::array<std::vector<std::unique_ptr<WulinFightPair>>, STAGES> m_Pairs;
  std::array<std::vector<platform::ControlButton*>, STAGES> m_Names;    // children of the board
  std::array<std::vector<platform::ControlButton*>, STAGES> m_Reports;  // children of the board
  std::vector<platform::ControlButton*> m_Cheers;
  platform::ControlButton* m_Champion = nullptr;
  platform::ScrollView* m_Board = nullptr;
  std::unique_ptr<PageHandlers> m_Handlers;
  PendingRequest m_Bracket;
};
