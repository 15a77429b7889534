/*
 * Tests what the hub scene points out to the player: badges on its buttons, activity signs, guides
 * and one-time tips. A test first sets player, guild, activity and clock data in the static
 * stores, then enters the hub, which works out its signs on entry; later changes show after
 * refreshData or the matching check is called. Guides and tips are held back by counters per step,
 * kept in GlobalData and in the settings store, so many tests mark some steps as seen to let the
 * one under test come up. The pure rules for signup time and gift tiers are also called directly
 * with tables of cases.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "HubTestSupport.h"
#include "hub/ActivitiesUI.h"
#include "hub/NewbieGuideUI.h"
#include "uikit/CustomButton.h"
#include "uikit/SceneBottomBar.h"

namespace {

using hub_test::HubTest;
using hub_test::Player;
using testing_support::UiHarness;

// 2024-01-01 was a Monday.
constexpr int64_t kMondayUtc = 1704067200;

class MainSceneBadgesTest : public HubTest {
 protected:
  // Counts the children with the tag, where hasBadge only tells that there is one; this is what
  // shows up a second badge stacked on the first. The button must not be null.
  static int badgeCount(platform::Node* button, int tag = MainScene::BADGE_TAG) {
    int count = 0;
    for (platform::Node* child : button->getChildren()) count += child->getTag() == tag ? 1 : 0;
    return count;
  }
};

// ---- Badges -------------------------------------------------------------------------------------

TEST_F(MainSceneBadgesTest, EachBadgeFollowsItsStoreFlag) {
  Player p;
  p.level = 30;
  p.inGuild = true;
  setPlayer(p);
  joinGuild(1, 1);
  // Starts with the badges off: with these attributes at 1 and attribute 90 at 4, entering the hub
  // sets none of the badges listed below.
  for (short id : {60, 61, 68, 140}) PlayerManager::setAttribute(id, 1);
  PlayerManager::setAttribute(90, 4);
  MainScene* hub = enterHub();
  // Each case switches one flag on and off. For the attributes, "on" is the lower value: 60 and 68
  // show a badge at 0, and 90 shows one at 3 but not at 4.
  const struct {
    const char* what;
    std::function<void(bool)> set;
    std::function<platform::Node*()> button;
  } cases[] = {
      {"chat", [](bool on) { GlobalData::HintNewChatMsg = on; }, [hub] { return hub->getChatButton(); }},
      {"mail", [](bool on) { MailManager::HintNew = on; }, [hub] { return hub->getMailButton(); }},
      {"team", [](bool on) { GlobalData::TeamNew = on; }, [hub] { return hub->getTeamButton(); }},
      {"guild", [](bool on) { GlobalData::GangNew = on; }, [hub] { return hub->getGuildButton(); }},
      {"friends", [](bool on) { FriendsManager::HasNewApply = on; }, [hub] { return hub->getFriendsButton(); }},
      {"check-in", [](bool on) { PlayerManager::setAttribute(60, on ? 0 : 1); }, [hub] { return hub->getSignButton(); }},
      {"market", [](bool on) { PlayerManager::setAttribute(68, on ? 0 : 3); },
       [hub] { return hub->getFeatureButton(MainScene::MARKET_TAG); }},
      {"team copy", [](bool on) { PlayerManager::setAttribute(90, on ? 3 : 4); },
       [hub] { return hub->getFeatureButton(MainScene::TEAM_COPY_TAG); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(hasBadge(c.button()));
    c.set(true);
    // Refreshing twice with the flag on must still leave a single badge.
    hub->refreshData();
    hub->refreshData();
    EXPECT_EQ(badgeCount(c.button()), 1);
    c.set(false);
    hub->refreshData();
    EXPECT_FALSE(hasBadge(c.button()));
  }
}

TEST_F(MainSceneBadgesTest, TheGuildDotNeedsAGuildAndTheTeamCopyDotALevelAboveTwentyNine) {
  setLevel(29);
  PlayerManager::setAttribute(61, 0);
  // An attribute 90 of 0 is low enough for the team copy badge, so at level 29 it is the level
  // alone that holds it back.
  PlayerManager::setAttribute(90, 0);
  MainScene* hub = enterHub();
  EXPECT_FALSE(hasBadge(hub->getGuildButton()));
  EXPECT_FALSE(hasBadge(hub->getFeatureButton(MainScene::TEAM_COPY_TAG)));
  GlobalData::GangNew = true;
  hub->refreshData();
  EXPECT_FALSE(hasBadge(hub->getGuildButton()));  // without a guild the sign goes again

  joinGuild(1, 1);
  // With the news flag off, the badge expected next can only come from attribute 61, which is
  // still 0.
  GlobalData::GangNew = false;
  hub->refreshData();
  EXPECT_TRUE(hasBadge(hub->getGuildButton()));
  PlayerManager::setAttribute(61, 1);
  PlayerManager::setAttribute(140, 1);
  // The old badge is taken off by hand, so the check shows that a refresh does not add a new one
  // once both attributes are 1.
  hub->getGuildButton()->removeChildByTag(MainScene::BADGE_TAG);
  hub->refreshData();
  EXPECT_FALSE(hasBadge(hub->getGuildButton()));
}

TEST_F(MainSceneBadgesTest, ActivitySignsFollowTheRunningActivitiesOncePerButton) {
  MainScene* hub = enterHub();
  runActivity(10033);
  // runActivity sends the whole list again, so the first activity is still running beside this one
  // and both buttons get their sign.
  runActivity(10034);
  hub->refreshData();
  hub->refreshData();
  EXPECT_EQ(badgeCount(hub->getFeatureButton(MainScene::MINE_TAG), MainScene::MINE_ACTIVITY_TAG), 1);
  EXPECT_EQ(badgeCount(hub->getFeatureButton(MainScene::TEAM_COPY_TAG), MainScene::TEAM_COPY_ACTIVITY_TAG), 1);
  ActivityManager::Reset();
  hub->refreshData();
  EXPECT_EQ(badgeCount(hub->getFeatureButton(MainScene::MINE_TAG), MainScene::MINE_ACTIVITY_TAG), 0);
}

TEST_F(MainSceneBadgesTest, TheFamousSectReminderByJobAndDeclaration) {
  // Jobs are 4 for master, 3 for deputy and 1 for member; a challenge of 0 means nothing is
  // declared. Until then only the master is reminded, to declare one. Once declared, whoever has
  // not entered gets the dot, whatever the job.
  const struct {
    const char* what;
    int job;
    int32_t challenge;
    bool signedUp;
    bool dot;
  } cases[] = {
      {"master, nothing declared", 4, 0, false, true},
      {"master, declared and entered", 4, 501, true, false},
      {"deputy, declared, not entered", 3, 501, false, true},
      {"member, nothing declared", 1, 0, false, false},
      {"member, declared, not entered", 1, 501, false, true},
      {"member, declared and entered", 1, 501, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Player p;
    p.level = 18;
    p.inGuild = true;
    setPlayer(p);
    joinGuild(3, c.job, c.challenge);
    // The flag is static and would carry over from the case before, so it is set on every pass,
    // and before the hub is entered, as the badge is read right after that.
    GangManager::SignupMingmen = c.signedUp;
    MainScene* hub = enterHub();
    EXPECT_EQ(hasBadge(hub->getFeatureButton(MainScene::FAMOUS_SECT_TAG)), c.dot);
  }
  // A guild of level 2 has no reminder.
  joinGuild(2, 4);
  MainScene* hub = enterHub();
  EXPECT_FALSE(hasBadge(hub->getFeatureButton(MainScene::FAMOUS_SECT_TAG)));
}

TEST_F(MainSceneBadgesTest, TheGuildFightSignupIsOpenUntilMondayEightPmInUtcPlusEight) {
  // Midnight UTC on Monday is 08:00 in UTC+8, so the window from Monday 00:00 to 20:00 there runs
  // from 8 hours before kMondayUtc to 12 hours after it. The end is exclusive: 12 * 3600 is
  // already closed, while one minute earlier is open.
  const struct {
    int64_t time;
    bool open;
  } cases[] = {
      {kMondayUtc + 11 * 3600 + 59 * 60, true},   // Monday 19:59 in UTC+8
      {kMondayUtc + 12 * 3600, false},            // Monday 20:00
      {kMondayUtc + 16 * 3600, false},            // Tuesday 00:00
      {kMondayUtc - 8 * 3600, true},              // Sunday 16:00 UTC is Monday 00:00
      {kMondayUtc - 9 * 3600, false},             // Sunday 23:00
      {kMondayUtc + 6 * 86400, false},            // Sunday 08:00
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.time);
    EXPECT_EQ(MainScene::guildFightSignupOpen(c.time), c.open);
  }

  Player deputy;
  deputy.level = 20;
  deputy.inGuild = true;
  setPlayer(deputy);
  joinGuild(3, 3);
  // Monday 19:59 in UTC+8, the last open minute; it has to be set before the hub is entered for
  // the badge to be there at once.
  GlobalData::getInstance()->m_ServerTime = kMondayUtc + 11 * 3600 + 59 * 60;
  MainScene* hub = enterHub();
  platform::Node* fight = hub->getFeatureButton(MainScene::GUILD_FIGHT_TAG);
  EXPECT_TRUE(hasBadge(fight));
  GangManager::SigupBattle = true;
  hub->refreshData();
  EXPECT_FALSE(hasBadge(fight));
  // Takes the signup back, so that the closed window alone must keep the badge away.
  GangManager::SigupBattle = false;
  GlobalData::getInstance()->m_ServerTime = kMondayUtc + 12 * 3600;
  hub->refreshData();
  EXPECT_FALSE(hasBadge(fight));

  // A plain member never sees it.
  joinGuild(3, 1);
  // Monday 08:00 in UTC+8 lies inside the window and nobody has signed up, so only the job can
  // hide the badge.
  GlobalData::getInstance()->m_ServerTime = kMondayUtc;
  hub->refreshData();
  EXPECT_FALSE(hasBadge(fight));
}

TEST_F(MainSceneBadgesTest, TheLevelGiftGlowWaitsForTheFirstUnclaimedTier) {
  std::vector<int16_t> upTo70;
  for (int16_t tier = 5; tier <= 70; tier += 5) upTo70.push_back(tier);
  std::vector<int16_t> all = upTo70;
  all.push_back(75);
  // A gift waits when a tier up to the player's level is unclaimed. At 75 with tiers up to 70
  // taken, 75 itself waits; at 12 with 5 and 10 taken, 15 is not reached yet. Level 4 lies below
  // the first tier, and level 90 shows that no tier after 75 counts.
  const struct {
    int level;
    std::vector<int16_t> claimed;
    bool waiting;
  } cases[] = {{60, upTo70, false}, {75, upTo70, true}, {75, all, false}, {90, all, false}, {4, {}, false}, {5, {}, true},
               {12, {5}, true}, {12, {5, 10}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(MainScene::levelGiftWaiting(c.level, c.claimed), c.waiting);
  }

  Player p;
  p.level = 60;
  p.levelGifts = {5, 10};
  setPlayer(p);
  MainScene* hub = enterHub();
  EXPECT_TRUE(hasBadge(hub->getLevelGiftButton()));
  p.levelGifts = all;
  setPlayer(p);
  // New player data alone is not relied on to change the badge; the hub is told to check again.
  hub->checkLevelGift();
  EXPECT_FALSE(hasBadge(hub->getLevelGiftButton()));
}

// ---- Hub tips -----------------------------------------------------------------------------------

TEST_F(MainSceneBadgesTest, TheFirstGuideShowsOnceOnTheFightButton) {
  setLevel(3);
  MainScene* hub = enterHub();
  auto* guide = hub->getChildByName<NewbieGuideUI*>(NewbieGuideUI::NAME);
  ASSERT_NE(guide, nullptr);
  EXPECT_EQ(guide->getStep(), 1);
  EXPECT_EQ(guide->getTarget(), hub->m_BottomBar->m_FightButton);
  EXPECT_EQ(storedCounter(1), 1);
  // The second hub finds counter 1 already set, and at level 3 no other guide takes its place.
  hub = enterHub();
  EXPECT_EQ(hub->getChildByName(NewbieGuideUI::NAME), nullptr);
}

TEST_F(MainSceneBadgesTest, EnteringPicksTheGuideOfTheLevel) {
  const struct {
    int level;
    int step;
  } cases[] = {{7, 12}, {9, 10}, {8, 23}, {11, 23}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    // The pass before has counted its own guide, so the counters are cleared; step 1 is then
    // marked as seen, or the first guide would come up instead.
    GlobalData::getInstance()->m_NewbieTipCounts.clear();
    GlobalData::getInstance()->m_NewbieTipCounts[1] = 1;
    setLevel(c.level);
    MainScene* hub = enterHub();
    auto* guide = hub->getChildByName<NewbieGuideUI*>(NewbieGuideUI::NAME);
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->getStep(), c.step);
  }
}

TEST_F(MainSceneBadgesTest, EachHubTipShowsOncePerAccountAndIsStored) {
  setLevel(18);
  runActivity(10009);
  runActivity(10013);
  MainScene* hub = enterHub();  // shows the summit tip on entering
  EXPECT_TRUE(hub->isBrightSummitTipActive());
  EXPECT_EQ(storedCounter(23), 1);
  EXPECT_EQ(storedCounter(22), 1);
  hub->hideBrightSummitTip();
  EXPECT_TRUE(hub->showTeamTip());
  EXPECT_TRUE(hub->showLuckDrawTip());
  // The team and luck draw tips together leave counters 19, 18 and 14 set, while 16 stays at 0
  // because nothing here shows that step.
  EXPECT_EQ(storedCounter(19), 1);
  EXPECT_EQ(storedCounter(18), 1);
  EXPECT_EQ(storedCounter(14), 1);
  EXPECT_EQ(storedCounter(16), 0);

  hub = enterHub();
  EXPECT_FALSE(hub->isBrightSummitTipActive());
  EXPECT_FALSE(hub->showTeamTip());
  EXPECT_FALSE(hub->showLuckDrawTip());
  EXPECT_FALSE(hub->showBrightSummitTip());

  // Another account on the same device sees them again.
  GlobalData::UserName = "other";
  // The stored counters are kept per account, so they have to be loaded again after the name has
  // changed.
  GlobalData::getInstance()->loadNewbieTipInfo();
  hub = enterHub();
  EXPECT_TRUE(hub->isBrightSummitTipActive());
}

TEST_F(MainSceneBadgesTest, TheActivityListShowsTheWheelTipUpToSeventeenAndTheLuckDrawFromEighteen) {
  runActivity(10009);
  runActivity(10013);
  for (int level : {17, 18}) {
    SCOPED_TRACE(level);
    GlobalData::getInstance()->m_NewbieTipCounts.clear();
    // Marks the first guide, the summit tip and the team tip as seen, so that none of them comes
    // up before the tip under test.
    for (int done : {1, 23, 19}) GlobalData::getInstance()->m_NewbieTipCounts[done] = 1;
    setLevel(level);
    MainScene* hub = enterHub();
    // The message itself is empty: the running activities were put into the store above, and its
    // arrival makes the hub choose a tip.
    ResAllActivityMessage list;
    hub->recv(&list);
    EXPECT_EQ(hub->isSpringTurnDayunTipActive(), level == 17);
    EXPECT_EQ(hub->isLuckDrawTipActive(), level == 18);
  }
  // Without switch bit 0x08 there is no wheel tip.
  GlobalData::getInstance()->m_NewbieTipCounts.clear();
  // Clears one bit and leaves the others set: 0xFF becomes 0xF7. The counters were emptied first,
  // so a tip already seen cannot be the reason for the refusal.
  GlobalData::iosindex = static_cast<uint8_t>(0xFF & ~0x08);
  setLevel(17);
  EXPECT_FALSE(enterHub()->showSpringTurnDayunTip());
}

TEST_F(MainSceneBadgesTest, EntryStepEighteenShowsTheTeamTipAtAnyLevel) {
  setLevel(5);
  GlobalData::getInstance()->m_NewbieTipCounts[1] = 1;
  // The entry step and the step of the tip differ: entering with 18 brings up the tip whose own
  // step is 19.
  MainScene* hub = enterHub(18);
  EXPECT_TRUE(hub->isTeamTipActive());
  ASSERT_NE(hub->getTeamTip(), nullptr);
  EXPECT_EQ(hub->getTeamTip()->getStep(), 19);
}

TEST_F(MainSceneBadgesTest, ATapOutsideATipsTextBoxDismissesItAndATapOnItLeavesIt) {
  setLevel(11);
  GlobalData::getInstance()->m_NewbieTipCounts[23] = 1;
  MainScene* hub = enterHub();
  ASSERT_TRUE(hub->isTeamTipActive());
  platform::Node* box = hub->getTeamTip()->getTextBox();
  ASSERT_NE(box, nullptr);
  const platform::Rect r = box->getBoundingBox();
  engine.tap(r.getMidX(), r.getMidY());
  EXPECT_TRUE(hub->isTeamTipActive());
  engine.tap(360, 640);  // clear of the head box, whose button takes the taps along the top
  EXPECT_FALSE(hub->isTeamTipActive());
  // A dismissed tip loses its children but stays attached to the hub, so getTeamTip can still be
  // used afterwards.
  EXPECT_EQ(hub->getTeamTip()->getChildrenCount(), 0u);
  EXPECT_EQ(hub->getTeamTip()->getParent(), hub);
}

TEST_F(MainSceneBadgesTest, TheEventsButtonOpensOnTheTipsActivityAndClosingItHidesTheTips) {
  runActivity(10009);
  setLevel(20);
  GlobalData::getInstance()->m_NewbieTipCounts[23] = 1;
  GlobalData::getInstance()->m_NewbieTipCounts[19] = 1;
  MainScene* hub = enterHub();
  ASSERT_TRUE(hub->showLuckDrawTip());
  ASSERT_TRUE(press(hub->getEventButton()));
  auto* list = UiHarness::findPopup<ActivitiesUI>();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->getActivityId(), 10009);
  list->closeLayer();
  EXPECT_FALSE(hub->isLuckDrawTipActive());
  // Lets the closed list leave the scene, or the next search could find the old popup instead of
  // the new one.
  ui.settle();
  ASSERT_TRUE(press(hub->getEventButton()));
  // With no tip active the list opens without a chosen activity, which reads as 0.
  EXPECT_EQ(UiHarness::findPopup<ActivitiesUI>()->getActivityId(), 0);
}

TEST_F(MainSceneBadgesTest, AFeaturePressHidesTheTeamTipButNotTheSummitTip) {
  setLevel(11);
  MainScene* hub = enterHub();
  ASSERT_TRUE(hub->isBrightSummitTipActive());
  ASSERT_TRUE(hub->showTeamTip());
  // Calls the handler directly, so no touch has to find its way to the button while two tips are
  // up.
  hub->onButtonClick(hub->getFeatureButton(MainScene::CONTEST_TAG), platform::Control::EventType::TOUCH_UP_INSIDE);
  EXPECT_FALSE(hub->isTeamTipActive());
  EXPECT_TRUE(hub->isBrightSummitTipActive());
}

TEST_F(MainSceneBadgesTest, TheSmeltHookGuidesToTheBackpackOnce) {
  setLevel(12);
  GlobalData::getInstance()->m_NewbieTipCounts[23] = 1;
  GlobalData::getInstance()->m_NewbieTipCounts[19] = 1;
  MainScene* hub = enterHub();
  // Entering the hub has to fill this hook, which is empty until then; the assertion stops the
  // test before an empty hook is called.
  ASSERT_TRUE(static_cast<bool>(EquipManager::showSmeltGuideUI));
  EquipManager::showSmeltGuideUI();
  auto* guide = hub->getChildByName<NewbieGuideUI*>(NewbieGuideUI::NAME);
  ASSERT_NE(guide, nullptr);
  EXPECT_EQ(guide->getStep(), 20);
  EXPECT_EQ(guide->getTarget(), hub->m_BottomBar->m_BackpackButton);
  EXPECT_EQ(storedCounter(20), 1);
}

}  // namespace
