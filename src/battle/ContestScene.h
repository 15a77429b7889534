#pragma once

#include <memory>

#include "uikit/SceneBase.h"
#include "uikit/TabSelectedDelegate.h"

class ExchangeLayer;
class MartialContestLayer;
class OneContestLayer;
class TabUIBar;
class TeamContestLayer;
struct ResOtherPlayerMessage;

// The arena scene: the solo, team and sect contests and the honour exchange as four tab pages
// side by side (the hub passes false; true opens on the team page). The scene owns no arena
// data: it switches pages, opens the profile a solo or sect page asked for, and tells each page
// to redraw when the message that feeds it arrives.
class ContestScene : public SceneBase, public TabSelectedDelegate {
 public:
  static constexpr float PAGE_Y = 110.0f;
  static constexpr const char* SOLO_PROFILE_KEY = "otherOneContest";
  static constexpr const char* SECT_PROFILE_KEY = "otherMenpaiContest";

  static ContestScene* create(bool flag);
  bool init(bool flag);
  bool getFlag() const { return m_Flag; }

  bool onTabSelected(int index) override;
  void onReciveMsg(Message* message) override;

  // After a team battle: the team page's current score from the team store, then its label.
  void refreshMyTeamRealTimeInfo();
  // After a solo battle: the solo page's own info and first place.
  void refreshMyRealTimeInfo();

  void onExit() override;

  OneContestLayer* getOneContest() const { return m_OneContest; }
  TeamContestLayer* getTeamContest() const { return m_TeamContest; }
  MartialContestLayer* getMartialContest() const { return m_MartialContest; }
  ExchangeLayer* getExchange() const { return m_Exchange; }
  TabUIBar* getTabBar() const { return m_TabBar; }

 ContestScene();

 protected:
  ~ContestScene() override;
  void onEnterAfterChildren() override;

 private:
  void onProfile(Message* message);

  bool m_Flag = false;
  OneContestLayer* m_OneContest = nullptr;          // child
  TeamContestLayer* m_TeamContest = nullptr;        // child
  MartialContestLayer* m_MartialContest = nullptr;  // child
  ExchangeLayer* m_Exchange = nullptr;              // child
  TabUIBar* m_TabBar = nullptr;                     // child
};
