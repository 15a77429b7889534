/*
 * Plays the hub scene the way a player would and checks how its buttons look and where they lead.
 * A test sets the player's level and guild, enters the hub, presses buttons and then looks at the
 * running scene, the open popups or the tips. A press that switches scenes is followed by engine
 * time before the running scene is read. Much of the state is static, so a value set in one round
 * still holds in the next unless it is set again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "HubTestSupport.h"
#include "battle/BattleScene.h"
#include "battle/BattleViews.h"
#include "battle/ContestScene.h"
#include "battle/RankUI.h"
#include "events/BrightSummitScene.h"
#include "events/MartialConventionScene.h"
#include "events/MineScene.h"
#include "guild/GangFightScene.h"
#include "guild/GangListUI.h"
#include "guild/GangScene.h"
#include "guild/MingmenScene.h"
#include "hub/ActivitiesUI.h"
#include "hub/GameBattleUI.h"
#include "hub/NewbieGuideUI.h"
#include "inventory/SmeltScene.h"
#include "platform/sprites/Scale9Sprite.h"
#include "shop/MarketScene.h"
#include "social/MailboxUI.h"
#include "social/MyFirendUI.h"
#include "social/TeamCityUI.h"
#include "social/TeamScene.h"
#include "support/DialogHarness.h"
#include "uikit/SceneBottomBar.h"

namespace {

using hub_test::HubTest;
using hub_test::Player;
using testing_support::UiHarness;

// Grey is read from the frame sprite of the normal state, so it says nothing about whether the
// button can be pressed. A button without that sprite counts as not grey.
bool grey(platform::ControlButton* button) {
  platform::Scale9Sprite* frame = button->getBackgroundSpriteForState(platform::Control::State::NORMAL);
  return frame != nullptr && frame->getState() == platform::Scale9Sprite::State::GRAY;
}

// Any running action counts as floating, so a caller that expects no floating also expects the
// button to run no other action.
bool floats(platform::Node* button) { return button->getNumberOfRunningActions() > 0; }

class MainSceneTest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    skipEntryGuides();
  }
};

// ---- Buttons and gates --------------------------------------------------------------------------

TEST_F(MainSceneTest, EachFeatureButtonIsGatedByItsRowAndOpensItsScreenAtItsLevel) {
  // The guild flag is set for the two features that also need a guild. Without it a press at the
  // opening level would ask the player to join one instead of opening the screen.
  const struct {
    const char* what;
    int tag;
    int openLevel;
    bool guild;
    std::function<bool()> opened;
  } cases[] = {
      {"bright summit", MainScene::SUMMIT_TAG, 30, false, [] { return runningIs<BrightSummitScene>(); }},
      {"mine", MainScene::MINE_TAG, 28, false, [] { return runningIs<MineScene>(); }},
      {"martial convention", MainScene::CONVENTION_TAG, 15, false, [] { return runningIs<MartialConventionScene>(); }},
      {"guild fight", MainScene::GUILD_FIGHT_TAG, 11, true, [] { return runningIs<GangFightScene>(); }},
      {"famous sect", MainScene::FAMOUS_SECT_TAG, 18, true, [] { return runningIs<MingmenScene>(); }},
      {"contest", MainScene::CONTEST_TAG, 8, false, [] { return runningIs<ContestScene>(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Player below;
    // One level below the gate and then the gate itself pin the limit from both sides: the mine
    // answers "28级开放" at level 27 and opens at 28.
    below.level = c.openLevel - 1;
    below.inGuild = c.guild;
    setPlayer(below);
    MainScene* hub = enterHub();
    platform::ControlButton* button = hub->getFeatureButton(c.tag);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(grey(button));
    EXPECT_FALSE(floats(button));
    // A grey button still takes the press; the refusal comes as a tip, so grey is a look and not a
    // disabled state.
    ASSERT_TRUE(press(button));
    engine.advance(0.3);
    // The open case below gets its new scene within the same 0.3 seconds, so staying on the hub
    // this long means that no switch was started.
    EXPECT_EQ(running(), hub);
    EXPECT_EQ(UiHarness::tipTexts(), (std::vector<std::string>{std::to_string(c.openLevel) + "级开放"}));

    Player at = below;
    at.level = c.openLevel;
    setPlayer(at);
    hub = enterHub();
    button = hub->getFeatureButton(c.tag);
    EXPECT_FALSE(grey(button));
    EXPECT_TRUE(floats(button));
    ASSERT_TRUE(press(button));
    engine.advance(0.3);
    EXPECT_TRUE(c.opened());
  }
}

TEST_F(MainSceneTest, MarketAndSmeltingHaveNoGate) {
  MainScene* hub = enterHub();
  ASSERT_TRUE(press(hub->getFeatureButton(MainScene::MARKET_TAG)));
  engine.advance(0.3);
  auto* market = dynamic_cast<MarketScene*>(running());
  ASSERT_NE(market, nullptr);
  EXPECT_EQ(market->getTab(), 1);
  hub = enterHub();
  ASSERT_TRUE(press(hub->getFeatureButton(MainScene::SMELT_TAG)));
  engine.advance(0.3);
  EXPECT_TRUE(runningIs<SmeltScene>());
}

TEST_F(MainSceneTest, ChatOpensTheBattleScreenOnPrivateChatWhileAPrivateLineWaitsElseOnWorldChat) {
  GameBattleUI* panel = GameBattleUI::create();
  ASSERT_NE(panel, nullptr);
  // The panel is added to no node here, so this reference keeps it alive over both rounds while
  // the static pointer refers to it.
  panel->retain();
  BattleViews::m_GameBattleUI = panel;
  for (const bool waiting : {true, false}) {
    // Reset to a third layout, so the expected one can only come from this round's press;
    // otherwise the second round would start on the private layout left by the first.
    panel->setLayType(BATTLE_UI_LOG);
    MainScene* hub = enterHub();
    GlobalData::HintNewChatMsg = waiting;
    ASSERT_TRUE(press(hub->getChatButton()));
    engine.advance(0.3);
    EXPECT_TRUE(runningIs<BattleScene>());
    EXPECT_EQ(panel->getLayType(), waiting ? BATTLE_UI_PRIVATE : BATTLE_UI_WORLD) << waiting;
  }
  GlobalData::HintNewChatMsg = false;
  // The static pointer is cleared before the reference is given up, so it never outlives the panel
  // it points to.
  BattleViews::m_GameBattleUI = nullptr;
  panel->release();
}

TEST_F(MainSceneTest, TeamCopiesOpenAtThirtyWhateverTheirRowSays) {
  setLevel(29);
  MainScene* hub = enterHub();
  ASSERT_TRUE(press(hub->getFeatureButton(MainScene::TEAM_COPY_TAG)));
  EXPECT_EQ(UiHarness::tipTexts(), (std::vector<std::string>{"30级开放"}));
  EXPECT_EQ(UiHarness::findPopup<TeamCityUI>(), nullptr);

  setLevel(30);  // row 14 says 35
  hub = enterHub();
  // Look and press follow different limits: the row's 35 keeps the button grey at level 30, while
  // the press already opens the popup at the fixed 30.
  EXPECT_TRUE(grey(hub->getFeatureButton(MainScene::TEAM_COPY_TAG)));
  ASSERT_TRUE(press(hub->getFeatureButton(MainScene::TEAM_COPY_TAG)));
  auto* city = UiHarness::findPopup<TeamCityUI>();
  ASSERT_NE(city, nullptr);
  EXPECT_EQ(city->getFirst(), 0);
  EXPECT_EQ(city->getSecond(), 0);
}

TEST_F(MainSceneTest, TheServerSwitchesCloseTheGuildFightAndTheConvention) {
  Player p;
  p.level = 40;
  p.inGuild = true;
  setPlayer(p);
  // 110 closes the fight with a tip, 112 opens it without floating and 111 opens it with floating,
  // so an open button need not float.
  const struct {
    int versionOpenTo;
    bool grey;
    bool floats;
    const char* tip;
  } fights[] = {{110, true, false, "暂未开放 敬请期待"}, {112, false, false, nullptr}, {111, false, true, nullptr}};
  for (const auto& c : fights) {
    SCOPED_TRACE(c.versionOpenTo);
    GlobalData::Version_OpenTo = c.versionOpenTo;
    MainScene* hub = enterHub();
    platform::ControlButton* fight = hub->getFeatureButton(MainScene::GUILD_FIGHT_TAG);
    EXPECT_EQ(grey(fight), c.grey);
    EXPECT_EQ(floats(fight), c.floats);
    ASSERT_TRUE(press(fight));
    engine.advance(0.3);
    if (c.tip != nullptr) {
      EXPECT_EQ(UiHarness::tipTexts(), (std::vector<std::string>{c.tip}));
      EXPECT_EQ(running(), hub);
    } else {
      EXPECT_TRUE(runningIs<GangFightScene>());
    }
  }

  // The mask clears one bit, 0xFF to 0xDF, and with it the convention closes, although level 40 is
  // well over its gate of 15.
  GlobalData::iosindex = static_cast<uint8_t>(0xFF & ~0x20);
  MainScene* hub = enterHub();
  platform::ControlButton* convention = hub->getFeatureButton(MainScene::CONVENTION_TAG);
  EXPECT_TRUE(grey(convention));
  EXPECT_FALSE(floats(convention));
  ASSERT_TRUE(press(convention));
  engine.advance(0.3);
  EXPECT_EQ(UiHarness::tipTexts(), (std::vector<std::string>{"暂未开放 敬请期待"}));
  EXPECT_EQ(running(), hub);
}

TEST_F(MainSceneTest, WithoutAGuildTheGuildFeaturesAskToJoinOneAndTheGuildButtonListsGuilds) {
  setLevel(40);
  MainScene* hub = enterHub();
  // The two presses need no time between them, since the one-second lock holds only the pressed
  // button, and both tips are kept in order.
  ASSERT_TRUE(press(hub->getFeatureButton(MainScene::GUILD_FIGHT_TAG)));
  ASSERT_TRUE(press(hub->getFeatureButton(MainScene::FAMOUS_SECT_TAG)));
  engine.advance(0.5);
  EXPECT_EQ(UiHarness::tipTexts(), (std::vector<std::string>{"请先加入帮派", "请先加入帮派"}));
  EXPECT_EQ(running(), hub);

  GlobalData::GangNew = true;
  ASSERT_TRUE(press(hub->getGuildButton()));
  EXPECT_NE(UiHarness::findPopup<GangListUI>(), nullptr);
  EXPECT_FALSE(GlobalData::GangNew);

  Player member;
  member.level = 40;
  member.inGuild = true;
  setPlayer(member);
  hub = enterHub();
  ASSERT_TRUE(press(hub->getGuildButton()));
  engine.advance(0.3);
  EXPECT_TRUE(runningIs<GangScene>());
}

TEST_F(MainSceneTest, AMissingFeatureRowCountsAsNotOpen) {
  for (const char* row : {"13", "3", "6"}) dropFeature(row);
  // Level 60 is above the level gates of these three features (30, 8 and 15), so only the dropped
  // rows can keep them closed.
  setLevel(60);
  MainScene* hub = enterHub();
  for (int tag : {MainScene::SUMMIT_TAG, MainScene::CONTEST_TAG, MainScene::CONVENTION_TAG}) {
    SCOPED_TRACE(tag);
    platform::ControlButton* button = hub->getFeatureButton(tag);
    EXPECT_TRUE(grey(button));
    EXPECT_FALSE(floats(button));
    ASSERT_TRUE(press(button));
    engine.advance(0.3);
    EXPECT_EQ(running(), hub);
  }
  // Without a row the press is refused silently, unlike the level gate, which names the level.
  EXPECT_TRUE(UiHarness::tipTexts().empty());
}

TEST_F(MainSceneTest, APressDisablesItsButtonForOneSecond) {
  // Level 1 is below the contest's gate of 8, so the press only gives a tip and the hub stays,
  // with its button there to be watched.
  setLevel(1);
  MainScene* hub = enterHub();
  platform::ControlButton* contest = hub->getFeatureButton(MainScene::CONTEST_TAG);
  ASSERT_TRUE(press(contest));
  EXPECT_FALSE(press(contest));
  engine.advance(0.9);
  EXPECT_FALSE(contest->isEnabled());
  engine.advance(0.2);
  EXPECT_TRUE(contest->isEnabled());
  EXPECT_EQ(UiHarness::tipTexts(), (std::vector<std::string>{"8级开放"}));
}

TEST_F(MainSceneTest, TheLowerRowGatesAndOpensItsScreens) {
  // The team button takes its tip from this text and puts its level in place of %d, which gives
  // "组队3级开放"; the rank button's tip does not use it.
  GlobalData::getInstance()->m_LangMap["X_LEVEL_OPEN"] = platform::Value("组队%d级开放");
  setLevel(2);
  MainScene* hub = enterHub();
  ASSERT_TRUE(press(hub->getTeamButton()));
  ASSERT_TRUE(press(hub->getRankButton()));
  engine.advance(0.5);
  EXPECT_EQ(UiHarness::tipTexts(), (std::vector<std::string>{"组队3级开放", "12级开放"}));
  EXPECT_EQ(UiHarness::findPopup<RankUI>(), nullptr);

  setLevel(12);
  GlobalData::TeamNew = true;
  hub = enterHub();
  ASSERT_TRUE(press(hub->getRankButton()));
  ASSERT_NE(UiHarness::findPopup<RankUI>(), nullptr);
  EXPECT_EQ(UiHarness::findPopup<RankUI>()->getTab(), 0);
  UiHarness::findPopup<RankUI>()->closeLayer();
  ui.settle();
  ASSERT_TRUE(press(hub->getTeamButton()));
  engine.advance(0.3);
  EXPECT_TRUE(runningIs<TeamScene>());
  EXPECT_FALSE(GlobalData::TeamNew);

  hub = enterHub();
  ASSERT_TRUE(press(hub->getChatButton()));
  engine.advance(0.3);
  EXPECT_TRUE(runningIs<BattleScene>());
}

TEST_F(MainSceneTest, ClosingTheMailboxAlwaysRedrawsTheBadgesAndTheFriendsOnlyOnAChange) {
  MainScene* hub = enterHub();
  ASSERT_TRUE(press(hub->getMailButton()));
  auto* mailbox = ui.open(UiHarness::findPopup<MailboxUI>());
  ASSERT_NE(mailbox, nullptr);
  MailManager::HintNew = true;
  mailbox->closeLayer();
  // Checked before any engine time passes: the close itself must redraw the badge.
  EXPECT_TRUE(hasBadge(hub->getMailButton()));
  ui.settle();

  ASSERT_TRUE(press(hub->getFriendsButton()));
  auto* friends = UiHarness::findPopup<MyFirendUI>();
  ASSERT_NE(friends, nullptr);
  FriendsManager::HasNewApply = true;
  friends->closeLayer();
  // The flag alone draws nothing. No friend changed while the popup was open, so its close skips
  // the redraw and the badge appears only with refreshData.
  EXPECT_FALSE(hasBadge(hub->getFriendsButton()));
  hub->refreshData();
  EXPECT_TRUE(hasBadge(hub->getFriendsButton()));
}

TEST_F(MainSceneTest, AFeatureOpenedByALevelUpTurnsNormalAndFloats) {
  setLevel(27);
  MainScene* hub = enterHub();
  platform::ControlButton* mine = hub->getFeatureButton(MainScene::MINE_TAG);
  EXPECT_TRUE(grey(mine));
  setLevel(28);
  hub->onPlayerUpgrade();
  EXPECT_FALSE(grey(mine));
  EXPECT_TRUE(floats(mine));
  // The state given here wins over the level: the player is still at 28, yet false greys the mine
  // again.
  hub->refreshFeatureState(12, false);
  EXPECT_TRUE(grey(mine));
}

// ---- Entering and leaving ----------------------------------------------------------------------

TEST_F(MainSceneTest, EnteringAsksForTheActivitiesAndTheGuildAndLeavingDropsTheHandlers) {
  testing_support::CapturedLink link;
  ASSERT_TRUE(link.connected());
  Player p;
  p.level = 20;
  p.inGuild = true;
  setPlayer(p);
  MainScene* hub = enterHub();
  const std::vector<int32_t> wanted = {ReqActivityListMessage::_ID, ReqGnagBeanMessage::_ID, ReqEnterListMessage::_ID};
  EXPECT_EQ(sentIds(link, wanted, 3), wanted);
  EXPECT_TRUE(static_cast<bool>(EquipManager::showSmeltGuideUI));

  // The hub redraws on the activity list while on screen.
  runActivity(10033);
  ResAllActivityMessage list;
  hub->recv(&list);
  EXPECT_NE(hub->getFeatureButton(MainScene::MINE_TAG)->getChildByTag(MainScene::MINE_ACTIVITY_TAG), nullptr);

  // The hub is used after it has left the screen, so the test holds its own reference; the scene
  // switch could free it otherwise.
  hub->retain();
  switchScene();
  EXPECT_FALSE(static_cast<bool>(EquipManager::showSmeltGuideUI));
  // With the activities emptied, a redraw would have nothing to draw the sign from, so a sign that
  // stays shows that no handler ran.
  ActivityManager::Reset();
  hub->recv(&list);  // its handlers are gone: the sign stays
  EXPECT_NE(hub->getFeatureButton(MainScene::MINE_TAG)->getChildByTag(MainScene::MINE_ACTIVITY_TAG), nullptr);
  hub->release();

  // Below the famous sect's level only the guild record is asked for.
  p.level = 17;
  setPlayer(p);
  enterHub();
  const std::vector<int32_t> sent = sentIds(link, wanted, 5);
  // The link keeps the whole history: three requests from the first entry and two from this one.
  // The size is asserted first because the range below starts at the fourth element.
  ASSERT_EQ(sent.size(), 5u);
  EXPECT_EQ(std::vector<int32_t>(sent.begin() + 3, sent.end()), (std::vector<int32_t>{ReqActivityListMessage::_ID, ReqGnagBeanMessage::_ID}));
}

}  // namespace
