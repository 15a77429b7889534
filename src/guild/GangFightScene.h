#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/widgets/Control.h"
#include "platform/widgets/PageView.h"
#include "uikit/SceneBase.h"

namespace platform {
class ControlButton;
class Label;
class ScrollView;
}  // namespace platform

class Message;
struct GangNO1Bean;

// The weekly guild battle: the reward rules, the five zone champions turning every 10 s, the
// guild's points and sign-up, and the thirty rounds of the period with a replay of each battle
// the guild fought.
class GangFightScene : public SceneBase {
 public:
  static constexpr int HELP_TAG = 5;
  static constexpr int SIGN_UP_TAG = 10;
  static constexpr int RANKING_TAG = 20;
  static constexpr int LAST_PERIOD_TAG = 30;
  static constexpr int POINTS_TAG = 50;
  static constexpr int REPLAY_TAG = 100;  // + round
  static constexpr int ROUNDS = 30;
  static constexpr int ZONES = 5;
  static constexpr int SIGNED_UP_CODE = 8;

  static GangFightScene* create();
  bool init() override;
  void onEnter() override;
  void onExit() override;

  void refreshData();
  // The points, the sign-up and the rounds from GangManager, on every entry.
  void redrawFromStores() override { refreshData(); }
  void refreshData2();
  void onChampions(Message* message);
  void update(float dt) override;
  void pageViewEvent(platform::Ref* sender, platform::PageView::EventType event);
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  // The centre text of a round (1..30): its day, with the week's prefix, and its start time.
  static std::string roundTime(int round, int firstWeek);
  // How far the schedule scrolls for the first round with a battle (0: none).
  static int scrollPercent(int firstRound);

  platform::Label* statusLabel(int round) const { return m_Status.at(static_cast<size_t>(round)); }
  platform::Label* timeLabel(int round) const { return m_Times.at(static_cast<size_t>(round)); }
  platform::ControlButton* replayButton(int round) const { return m_Replays.at(static_cast<size_t>(round)); }
  platform::Label* signUpLabel() const { return m_SignUp; }
  platform::PageView* pageView() const { return m_PageView; }
  platform::ScrollView* scheduleView() const { return m_Schedule; }
  int pageIndex() const { return m_PageIndex; }
  int appliedPercent() const { return m_Percent; }

 private:
  void buildSchedule(platform::Node* box, float height);
  void playBattle();

  platform::PageView* m_PageView = nullptr;  // child
  std::array<platform::Node*, ZONES> m_Pages{};  // children of the page view
  int m_PageIndex = 0;
  std::vector<std::unique_ptr<GangNO1Bean>> m_Champions;
  platform::ScrollView* m_Schedule = nullptr;  // child
  std::array<platform::Label*, ROUNDS + 1> m_Status{};   // by round; children of the schedule
  std::array<platform::Label*, ROUNDS + 1> m_Times{};
  std::array<platform::ControlButton*, ROUNDS + 1> m_Replays{};
  std::array<platform::Label*, 2> m_Header{};  // "【报名】" and its time
  platform::Label* m_SignUp = nullptr;
  platform::Label* m_Points = nullptr;
  int m_Percent = 0;
};
