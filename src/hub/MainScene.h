#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/widgets/Control.h"
#include "uikit/SceneBase.h"

namespace platform {
class ControlButton;
class EventListenerTouchOneByOne;
class ImageButton;
class Layer;
}  // namespace platform

class ActorLevelBar;
class NewbieGuideUI;

// The hub: the painted map with its nine framed feature buttons, the top strip of small buttons
// under the head box, the row of social buttons above the bottom bar (index 0), the head box and
// the world-boss panel. It applies the features' level gates (grey when locked, floating when
// open), keeps the red dots and glows of its buttons and shows the hub's newbie tips.
//
// While on screen it registers its handlers (removed by name when it leaves), installs the smelt
// guide hook and the tip touch listener, and starts the battle loop. It tells the scene base and
// the bottom bar what it is through screenId(), and puts its own reactions into the base's hooks:
// the popups on entry, the level-up's feature entries, tips and guild badge, and the chat badge.
class MainScene : public SceneBase {
 public:
  // The framed feature buttons.
  static constexpr int MARKET_TAG = 200;
  static constexpr int GUILD_FIGHT_TAG = 300;
  static constexpr int FAMOUS_SECT_TAG = 400;
  static constexpr int SMELT_TAG = 500;
  static constexpr int CONTEST_TAG = 600;
  static constexpr int MINE_TAG = 700;
  static constexpr int SUMMIT_TAG = 800;
  static constexpr int TEAM_COPY_TAG = 900;
  static constexpr int CONVENTION_TAG = 1000;
  // The lower row.
  static constexpr int CHAT_TAG = 3500;
  static constexpr int GUILD_ENTRY_TAG = 1700;
  // Children of the buttons.
  static constexpr int BADGE_TAG = 5;
  static constexpr int MINE_ACTIVITY_TAG = 6000;
  static constexpr int TEAM_COPY_ACTIVITY_TAG = 1000;
  // Feature numbers of the feature table.
  static constexpr int FEATURE_TEAM = 2;
  static constexpr int FEATURE_CONTEST = 3;
  static constexpr int FEATURE_GUILD = 4;
  static constexpr int FEATURE_RANKING = 5;
  static constexpr int FEATURE_CONVENTION = 6;
  static constexpr int FEATURE_GUILD_FIGHT = 7;
  static constexpr int FEATURE_FAMOUS_SECT = 8;
  static constexpr int FEATURE_MINE = 12;
  static constexpr int FEATURE_SUMMIT = 13;
  static constexpr int FEATURE_TEAM_COPY = 14;

  // Keeps the guide step the pressed button carried (0 when no newbie guide pressed it).
  static MainScene* create(int guideStep);
  bool init(int guideStep);

  // The tag of a feature's entry button (3, 6, 7, 8, 12, 13, 14), else -1.
  static int featureButtonTag(int feature);
  // The bobbing duration factor of an open feature's button.
  static float featureBobbing(int feature);
  // The level at which a feature opens, or -1 when the feature table has no row for it (such a
  // feature counts as not open): the feature table's own featureOpenLevel.
  static int featureOpenLevel(int feature);
  // Whether a tier gift up to the player's level (at most tier 75) is still unclaimed.
  static bool levelGiftWaiting(int level, const std::vector<int16_t>& claimed);
  // Whether the guild-fight sign-up is still open at a server time (seconds since 1970): before
  // 20:00 on a Monday in UTC+8, the zone the battle's hours are given in.
  static bool guildFightSignupOpen(int64_t serverTime);

  // Opens or greys the entry button of a feature; nothing without it.
  void refreshFeatureState(int feature, bool open);
  // The dispatcher of the framed feature buttons.
  void onButtonClick(platform::Ref* sender, platform::Control::EventType event);

  // Recomputes every badge and activity sign, then the head box.
  void refreshData();
  // Shows or removes the level-gift glow.
  void checkLevelGift();

  // The tip entry points: on entering, after each activity list, from the smelt hook.
  void showNewbieTips();
  void showActivityNewbieTips();
  void showSmeltNewbieTips();

  // Each shows its newbie guide when its conditions hold and says whether it did.
  bool showBrightSummitTip();
  bool showTeamTip();
  bool showSpringTurnDayunTip();
  bool showLuckDrawTip();
  // Each empties its tip (the overlay stays) and clears its active flag.
  void hideTeamTip();
  void hideLuckDrawTip();
  void hideSpringTurnDayunTip();
  void hideBrightSummitTip();

  void onEnter() override;
  void onExit() override;

  ScreenId screenId() const override { return ScreenId::Hub; }
  // A private line came while the hub is on screen: its chat badge shows.
  void onUnseenPrivateChat() override;

  int getGuideStep() const { return m_GuideStep; }
  bool isTeamTipActive() const { return m_TeamTipActive; }
  bool isLuckDrawTipActive() const { return m_LuckDrawTipActive; }
  bool isSpringTurnDayunTipActive() const { return m_SpringTurnDayunTipActive; }
  bool isBrightSummitTipActive() const { return m_BrightSummitTipActive; }
  NewbieGuideUI* getTeamTip() const { return m_TeamTip.get(); }
  NewbieGuideUI* getLuckDrawTip() const { return m_LuckDrawTip.get(); }
  NewbieGuideUI* getSpringTurnDayunTip() const { return m_SpringTurnDayunTip.get(); }
  NewbieGuideUI* getBrightSummitTip() const { return m_BrightSummitTip.get(); }

  ActorLevelBar* getLevelBar() const { return m_LevelBar; }
  platform::Layer* getTopStrip() const { return m_TopStrip; }
  platform::ControlButton* getFeatureButton(int tag) const;
  platform::ImageButton* getChatButton() const { return m_ChatBtn; }
  platform::ImageButton* getFriendsButton() const { return m_FriendsBtn; }
  platform::ImageButton* getTeamButton() const { return m_TeamBtn; }
  platform::ImageButton* getGuildButton() const { return m_GuildBtn; }
  platform::ImageButton* getRankButton() const { return m_RankBtn; }
  platform::ImageButton* getMailButton() const { return m_MailBtn; }
  platform::ImageButton* getPracticeButton() const { return m_PracticeBtn; }
  platform::ImageButton* getRebateButton() const { return m_RebateBtn; }
  platform::ImageButton* getSignButton() const { return m_SignBtn; }
  platform::ImageButton* getLevelGiftButton() const { return m_LevelGiftBtn; }
  platform::ImageButton* getEventButton() const { return m_EventBtn; }
  platform::ImageButton* getRechargeButton() const { return m_RechargeBtn; }

 MainScene();

 protected:
  ~MainScene() override;

  // Half a second after entry: the offline report held for the hub, else the promotion, else the
  // activity list (each once per login).
  void onEnterBeforeReceiver() override;
  // Level-up: the entries of the features that open at the new level; the hub's own tips take the
  // place of the bright-summit and team guides; the guild entry is badged at 20.
  void onFeaturesOpenAt(int level) override;
  void guideSummitOnLevelUp(platform::Node* homeButton) override;
  void guideTeamOnLevelUp(platform::Node* homeButton) override;
  void guideSpringTurnOnLevelUp() override;
  void guideLuckDrawOnLevelUp() override;
  void badgeGuildOnLevelUp() override;

 private:
  void buildFeatureButtons();
  void buildTopStrip();
  void buildLowerRow();
  void registerHandlers();
  void removeHandlers();
  void installTipListener();

  // Guide `guide` on the hub when no popup is open, its counter is 0 and the hub was opened by
  // guide step `step` or the level is above `level`; then counters `guide` and `step` are 1.
  bool showLevelGuide(int guide, int step, int level, platform::RefPtr<NewbieGuideUI>& slot, bool& active);
  bool guideShown() const;
  // A popup's close callback that redraws the badges: always, or only when the popup changed
  // something. Holds the hub's alive token, not the hub.
  std::function<void(bool)> refreshOnClose(bool always);

  void pressChat();
  void pressFriends();
  void pressTeam();
  void pressGuild();
  void pressRanking();
  void pressMail();
  void pressEvents();

  int m_GuideStep = 0;

  // The tips stay in the hub once made (emptied when hidden), so the slots hold them.
  platform::RefPtr<NewbieGuideUI> m_TeamTip;
  platform::RefPtr<NewbieGuideUI> m_LuckDrawTip;
  platform::RefPtr<NewbieGuideUI> m_SpringTurnDayunTip;
  platform::RefPtr<NewbieGuideUI> m_BrightSummitTip;
  bool m_TeamTipActive = false;
  bool m_LuckDrawTipActive = false;
  bool m_SpringTurnDayunTipActive = false;
  bool m_BrightSummitTipActive = false;

  // Children of the scene (or of the top strip), alive as long as the scene.
  ActorLevelBar* m_LevelBar = nullptr;
  platform::Layer* m_TopStrip = nullptr;
  platform::ImageButton* m_ChatBtn = nullptr;
  platform::ImageButton* m_FriendsBtn = nullptr;
  platform::ImageButton* m_TeamBtn = nullptr;
  platform::ImageButton* m_GuildBtn = nullptr;
  platform::ImageButton* m_RankBtn = nullptr;
  platform::ImageButton* m_MailBtn = nullptr;
  platform::ImageButton* m_PracticeBtn = nullptr;
  platform::ImageButton* m_RebateBtn = nullptr;
  platform::ImageButton* m_SignBtn = nullptr;
  platform::ImageButton* m_LevelGiftBtn = nullptr;
  platform::ImageButton* m_EventBtn = nullptr;
  platform::ImageButton* m_RechargeBtn = nullptr;
  platform::EventListenerTouchOneByOne* m_TipListener = nullptr;  // held by the dispatcher
};
