#pragma once

#include <memory>
#include <string>

#include "platform/widgets/ControlButton.h"
#include "uikit/PendingRequest.h"
#include "uikit/TabLayer.h"

class Message;
class PageHandlers;

namespace platform {
class Label;
}  // namespace platform

// The team ladder page of the contest scene: the team's current ladder score, last week's
// score, rank and reward, the team that finished first, the automatic match, the challenge count
// with its purchase, and the weekly reward table. The standings are read from GlobalData at each
// redraw; the page keeps no pointer to them.
class TeamContestLayer : public TabLayer {
 public:
  static constexpr int MATCH_TAG = 100;
  static constexpr int BUY_TAG = 200;
  static constexpr int AWARD_TAG = 300;
  static constexpr int NO_MATCH_CODE = 10102;
  static constexpr int LEAST_MEMBERS = 3;

  static TeamContestLayer* create();
  bool init() override;

  // The current score from the team store, then the own team, the first team and the score.
  void refresh() override;
  void refreshMyInfo();
  void refreshFirstInfo();
  void refreshMyRealTimeInfo();
  void refreshRemaining();
  void setCurTianTiScore(int score) { m_CurTianTiScore = score; }
  int getCurTianTiScore() const { return m_CurTianTiScore; }

  // The refusal of a match request, or "" when it may be sent.
  static std::string matchRefusal();

  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);
  void onExit() override;

  platform::Node* getMyInfo() const { return m_MyInfo; }
  platform::Node* getFirstInfo() const { return m_FirstInfo; }
  platform::Label* getRemaining() const { return m_Remaining; }

  TeamContestLayer();

 protected:
  ~TeamContestLayer() override;

 private:
  void addMyInfo();
  void addFirstInfo();
  void addFirstTeamInfo();
  void addBottomRow();
  void onMatch();
  void onBuy();
  void onBattleResult(Message* message);

  float m_Height = 0;
  float m_Scale = 1;
  int m_CurTianTiScore = 0;
  platform::Node* m_MyInfo = nullptr;      // child
  platform::Node* m_FirstInfo = nullptr;   // child
  platform::Label* m_Remaining = nullptr;  // child
  std::unique_ptr<PageHandlers> m_Handlers;
  PendingRequest m_MatchAsk;
};
