/*
 * Checks the guild scene against the guild record, the player's job and server messages: header,
 * recruit post, notice editor, badges, log lines and leaving. Most cases build a record with
 * makeGuild, enter the scene, press buttons or feed in messages, and read labels, tips and sent
 * requests. Scene and popups learn of changes through handlers held in static members of
 * GangManager, so a new record redraws a scene that is up, and the handlers have to be gone once
 * it has left.
 */
#include <gtest/gtest.h>

#include <functional>

#include "GuildScreenTest.h"
#include "guild/GangCopyListUI.h"
#include "guild/GangManagerUI.h"
#include "guild/GangMemberUI.h"
#include "guild/GangOtherUI.h"
#include "guild/GangScene.h"
#include "guild/PointsRankUI.h"
#include "hub/MainScene.h"
#include "inventory/model/PropsManager.h"
#include "platform/labels/Label.h"
#include "platform/widgets/ControlButton.h"
#include "uikit/TextInputUI.h"

namespace {

using guild_test::GuildScreenTest;
using guild_test::kNoRecord;
using hub_test::sentOf;

class GangSceneTest : public GuildScreenTest {
 protected:
  // The record is in place before the scene is created, so its first drawing already has the data.
  // The case where the record comes in between builds its scene by hand.
  GangScene* enterGuild(int job) {
    makeGuild(job);
    return enter(GangScene::create());
  }
  // Confirms the recruit post and returns the tip it gave.
  std::string recruit(GangScene* scene) {
    // A tip left from an earlier try would look like the answer to this one, so the list is
    // emptied first. "no dialog" covers both a button that cannot be pressed and a dialog that did
    // not come.
    dropTips();
    if (!press(scene->getButton(GangScene::RECRUIT_TAG)) || !confirmDialog()) return "no dialog";
    return lastTip();
  }
};

TEST_F(GangSceneTest, TheHeaderAndTheOwnCardComeFromTheGuildRecord) {
  GangScene* scene = enterGuild(2);
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->getNameLabel()->getString(), "华山派");
  EXPECT_EQ(scene->getNumberLabel()->getString(), "帮派编号：1090");
  EXPECT_EQ(scene->getMembersLabel()->getString(), "5/30");
  EXPECT_EQ(scene->getLevelLabel()->getString(), "三级帮派");
  EXPECT_EQ(scene->getMasterLabel()->getString(), "掌门");
  EXPECT_EQ(scene->getNoticeLabel()->getString(), "暂时没有公告");
  EXPECT_TRUE(testing_support::UiHarness::showsText(scene->getCard(), "长老"));
  EXPECT_TRUE(testing_support::UiHarness::showsText(scene->getCard(), "guildtester"));

  // A member change that the store reports redraws the scene at once.
  auto gone = std::make_unique<ResDelMemberMessage>();
  gone->playerId = 8005;
  receive(std::move(gone));
  EXPECT_EQ(scene->getMembersLabel()->getString(), "4/30");

  // The new record redraws the scene without entering it again. It brings the fifth member back,
  // so the count returns to 5 while the cap falls from 30 to 20.
  makeGuild(2, 0);  // a level the table lacks takes the cap of level 1
  EXPECT_EQ(scene->getMembersLabel()->getString(), "5/20");
  EXPECT_EQ(scene->getLevelLabel()->getString(), "");
}

TEST_F(GangSceneTest, OnlyTheMasterMayPostARecruitAndOnlyTenSecondsApart) {
  testing_support::CapturedLink link;
  // Each of these jobs still gets the confirm dialog; the refusal comes only after it, which is
  // why recruit can return the tip.
  for (int job : {kNoRecord, 1, 2, 3}) {
    GangScene* scene = enterGuild(job);
    EXPECT_EQ(recruit(scene), "一帮之主才能发布招募！") << job;
  }
  EXPECT_TRUE(sentOf<ReqGangRecruitMessage>(link).empty());

  GangScene* scene = enterGuild(4);
  recruit(scene);
  EXPECT_EQ(sentOf<ReqGangRecruitMessage>(link).size(), 1u);
  succeed(101);
  EXPECT_EQ(lastTip(), "成功发布张榜招募");
  // Nine seconds after the post is too soon and exactly ten is enough. The refused try at nine
  // must not restart the wait, or the try one second later would be refused too.
  now += 9;
  EXPECT_EQ(recruit(scene), "发布招募信息需间隔十秒！");
  EXPECT_EQ(sentOf<ReqGangRecruitMessage>(link).size(), 1u);
  now += 1;
  recruit(scene);
  EXPECT_EQ(sentOf<ReqGangRecruitMessage>(link).size(), 2u);
}

TEST_F(GangSceneTest, ARefusedRecruitTakesTheSpinnerAwayWithoutTheSuccessTip) {
  testing_support::CapturedLink link;
  GangScene* scene = enterGuild(4);
  recruit(scene);
  ASSERT_EQ(sentOf<ReqGangRecruitMessage>(link).size(), 1u);
  EXPECT_TRUE(spinnerShown());
  dropTips();
  // A refusal has to end the wait for code 101 along with the spinner, otherwise the success below
  // would be taken for this post.
  refuse();
  EXPECT_FALSE(spinnerShown());
  succeed(101);  // a late success of nothing this scene waits for
  EXPECT_NE(lastTip(), "成功发布张榜招募");
}

// The guild popups that ask for their content as they open take the spinner away on a refusal.
TEST_F(GangSceneTest, APopupWhoseContentIsRefusedTakesItsSpinnerAway) {
  // The table holds factories instead of popups because a popup asks for its content as it opens:
  // each one has to be made inside the loop, after the guild exists and with its own link
  // listening.
  const struct {
    const char* what;
    std::function<PopUI*()> make;
  } cases[] = {
      {"copies", [] { return GangCopyListUI::create(); }},
      {"ranking", [] { return PointsRankUI::create(1); }},
      {"other guild", [] { return GangOtherUI::create(300); }},
  };
  makeGuild(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::CapturedLink link;
    PopUI* popup = ui.open(c.make());
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(spinnerShown());
    refuse();
    EXPECT_FALSE(spinnerShown());
    // The popup is gone before the next one opens, so the spinner seen in each round belongs to
    // the popup named in the trace.
    popup->closeLayer();
    ui.settle();
  }
}

TEST_F(GangSceneTest, AGuildRecordThatComesBeforeTheSceneIsOnScreenShows) {
  // The scene exists but is not running when the record arrives. A drawing made only at creation
  // would leave the labels without the guild.
  GangScene* scene = GangScene::create();
  makeGuild(2);
  enter(scene);
  EXPECT_EQ(scene->getNameLabel()->getString(), "华山派");
  EXPECT_EQ(scene->getMembersLabel()->getString(), "5/30");
}

TEST_F(GangSceneTest, OnlyTheMasterSeesTheNoticeEditorAndOnlyOnTheNoticeTab) {
  for (int job : {kNoRecord, 1, 2, 3, 4}) {
    GangScene* scene = enterGuild(job);
    platform::ControlButton* edit = scene->getButton(GangScene::NOTICE_EDIT_TAG);
    ASSERT_NE(edit, nullptr);
    // A button is usable only when it is both visible and enabled, so hiding it or disabling it
    // would each satisfy the check. On the first tab this holds for the master as well.
    EXPECT_FALSE(edit->isVisible() && edit->isEnabled()) << job;
    ASSERT_TRUE(press(scene->getButton(GangScene::NOTICE_TAB_TAG)));
    EXPECT_EQ(scene->getTab(), 1);
    EXPECT_EQ(edit->isVisible() && edit->isEnabled(), job == 4) << job;
    EXPECT_EQ(testing_support::UiHarness::isSeen(scene->getNoticeHint()), job == 4) << job;
    if (job == 4) {
      ASSERT_TRUE(press(edit));
      TextInputUI* editor = ui.findPopup<TextInputUI>();
      ASSERT_NE(editor, nullptr);
      EXPECT_EQ(editor->getMode(), TextInputUI::MODE_GANG_NOTICE);
    }
  }
}

TEST_F(GangSceneTest, TheBadgesStandForAttributesSixtyOneAndOneHundredFortyAndTheDoubleSignInShowsOnce) {
  // Value 0 in an attribute puts the badge on its button: 61 on the sign-in, 140 on the copies.
  PlayerManager::setAttribute(61, 0);
  PlayerManager::setAttribute(140, 0);
  runActivity(10035);
  GangScene* scene = enterGuild(1);
  platform::ControlButton* sign = scene->getButton(GangScene::SIGN_TAG);
  platform::ControlButton* copies = scene->getButton(GangScene::COPIES_TAG);
  EXPECT_NE(sign->getChildByTag(GangScene::BADGE_TAG), nullptr);
  EXPECT_NE(copies->getChildByTag(GangScene::BADGE_TAG), nullptr);
  scene->refreshData();
  scene->refreshData();
  // The marks are counted by hand because getChildByTag gives a single node and would not notice a
  // second one stacked up by repeated redraws.
  size_t doubles = 0;
  for (platform::Node* child : sign->getChildren()) doubles += child->getTag() == GangScene::DOUBLE_TAG ? 1 : 0;
  EXPECT_EQ(doubles, 1u);

  succeed(14);  // signed in
  EXPECT_EQ(sign->getChildByTag(GangScene::BADGE_TAG), nullptr);
  // The message carries 0, the value already stored, and still removes the badge: its arrival
  // counts, not its value. The next refreshData reads the 0 again and brings the badge back.
  auto challenged = std::make_unique<ResAttbuteMessage>();
  challenged->attrId = 140;
  challenged->value = 0;
  receive(std::move(challenged));
  EXPECT_EQ(copies->getChildByTag(GangScene::BADGE_TAG), nullptr);
  scene->refreshData();  // attribute 140 is still 0
  EXPECT_NE(copies->getChildByTag(GangScene::BADGE_TAG), nullptr);
}

TEST_F(GangSceneTest, LogLinesShowPropNamesBetweenTheirTokensAndNeverTheSeparators) {
  {
    // The fixture folder is needed only while the props load. The block ends its scope right after
    // init, and the names below come from the loaded store.
    testing_support::ScopedFileRoots props({testing_support::fixtureDir("inventory")});
    PropsManager::init();
  }
  // Each piece between separators is tried as a prop id. 20015 turns into its name; 99999 has no
  // prop and x is no number, so both stay as written; a separator at the end leaves nothing
  // behind.
  EXPECT_EQ(GangScene::logText("甲|20015|乙"), "甲幸运符乙");
  EXPECT_EQ(GangScene::logText("甲|99999|乙"), "甲99999乙");
  EXPECT_EQ(GangScene::logText("甲|x|乙|"), "甲x乙");
  EXPECT_EQ(GangScene::logText("无分隔"), "无分隔");
  PropsManager::Release();
}

TEST_F(GangSceneTest, LeavingTheGuildTakesThePlayerToTheHubFromTheSceneAloneWithTheAffairsTip) {
  GangScene* scene = enterGuild(1);
  GangManagerUI* affairs = ui.open(GangManagerUI::create());
  ASSERT_NE(affairs, nullptr);
  leaveGuild(5);  // another value: nothing
  EXPECT_TRUE(runningIs<GangScene>());
  EXPECT_EQ(tipCount(), 0u);
  // Only 0 means that the player has left. The tip is there at once, while the change to the hub
  // needs the half second below.
  leaveGuild(0);
  EXPECT_EQ(lastTip(), "成功退出帮派");
  engine.advance(0.5);
  EXPECT_TRUE(runningIs<MainScene>());
  EXPECT_EQ(GangManager::getMyGang(), nullptr);
  (void)scene;
}

TEST_F(GangSceneTest, TheSceneAndItsPopupsTakeTheirHandlersWithThemWhenTheyLeave) {
  makeGuild(1);
  GangScene* scene = enter(GangScene::create());
  ASSERT_TRUE(press(scene->getButton(GangScene::MEMBERS_TAG)));
  ASSERT_NE(ui.findPopup<GangMemberUI>(), nullptr);
  EXPECT_TRUE(static_cast<bool>(GangManager::onRefresh));
  EXPECT_TRUE(static_cast<bool>(GangManager::onRefresh1));
  enterHub();
  // The handlers are static and outlive the scene. One left behind would call into a destroyed
  // scene on the next change of the record, which makeGuild and leaveGuild then provoke.
  EXPECT_FALSE(static_cast<bool>(GangManager::onRefresh));
  EXPECT_FALSE(static_cast<bool>(GangManager::onRefresh1));
  // A guild record that changes after the scene has gone reaches nothing of it.
  makeGuild(2);
  leaveGuild(0);
  EXPECT_TRUE(runningIs<MainScene>());
}

}  // namespace
