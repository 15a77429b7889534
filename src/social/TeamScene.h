#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/widgets/ControlButton.h"
#include "uikit/SceneBase.h"

namespace platform {
class ControlButton;
class Label;
class Node;
class ScrollView;
}  // namespace platform
struct ResOtherPlayerMessage;
struct TeamPlayer;

// The team scene. Without a team it shows the matching entry; in a team, a header with the team
// level, the time to the next level and the strongest member, the three member rows (captain
// badge, kick or leave buttons) and the buttons to the battle partners, the board, the rules and
// the team-seeking list. Everything comes from the team store, the player and the messages it
// listens for; the rows keep the members' ids, looked up again when a button acts.
class TeamScene : public SceneBase {
 public:
  static constexpr int MATCH_TAG = 10;
  static constexpr int PARTNERS_TAG = 110;
  static constexpr int BOARD_TAG = 120;
  static constexpr int RULES_TAG = 130;
  static constexpr int REQUESTS_TAG = 140;
  static constexpr int DOT_TAG = 5;
  static constexpr int SLOTS = 3;
  static constexpr const char* PANEL_NAME = "layerBottom";
  static constexpr const char* TICK_KEY = "TeamScene.tickDown";

  static TeamScene* create();
  bool init() override;

  void refreshData();
  void updataTeamInfo();
  platform::Node* getTeamMember(const TeamPlayer* member, bool captain, int index);
  void tickDown(float dt);
  void onButtonClick(platform::Ref* sender, platform::Control::EventType event);

  // "（升级倒计时 hh:mm:ss）" of a number of seconds.
  static std::string countdownText(int seconds);
  // The team level shown: the day, at most 5.
  static int shownTeamLevel(int day);
  // The first member with the greatest fight power above 0, or null.
  static const TeamPlayer* strongest(const std::vector<TeamPlayer*>& members);

  int getCountdown() const { return m_Countdown; }
  platform::Node* getMatchingPanel() const { return m_MatchingPanel; }
  platform::Node* getTeamPanel() const;
  platform::ControlButton* getButton(int tag) const;
  const std::array<int64_t, SLOTS>& getSlotIds() const { return m_SlotIds; }

 protected:
  void onEnterAfterChildren() override;
  void onExit() override;

 private:
  void startCountdown();
  void onTeamInfo();
  void onMemberButton(int slot, bool kick);
  void openPopup(int tag);

  int m_Countdown = 0;
  platform::Node* m_MatchingPanel = nullptr;  // child
  platform::Node* m_TeamPanel = nullptr;      // child, rebuilt by every refresh
  platform::ScrollView* m_MemberList = nullptr;  // in the team panel
  platform::Label* m_LevelLine = nullptr;     // in the team panel
  platform::Label* m_CountdownLabel = nullptr;
  platform::Label* m_StrongestLine = nullptr;
  std::array<platform::ControlButton*, 4> m_Buttons{};  // children: 110, 120, 130, 140
  std::array<int64_t, SLOTS> m_SlotIds{};
};
