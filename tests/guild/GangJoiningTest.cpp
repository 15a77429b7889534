/*
 * Presses the buttons of the guild creation, search and list popups and checks the tips, the
 * requests sent and the reaction to server answers. A test opens a popup through the ui helper,
 * types into its edit box, presses a button by its tag, then reads the last tip and the messages
 * held by CapturedLink. Server answers are played in with receive for whole messages and with
 * succeed for bare success codes.
 */
#include <gtest/gtest.h>

#include "GuildScreenTest.h"
#include "guild/GangCreateUI.h"
#include "guild/GangListUI.h"
#include "guild/GangOtherUI.h"
#include "guild/GangScene.h"
#include "guild/GangSelectUI.h"

namespace {

using guild_test::GuildScreenTest;
using hub_test::sentOf;

class GangJoiningTest : public GuildScreenTest {
 protected:
  void SetUp() override {
    GuildScreenTest::SetUp();
    // Tests start as a player without a guild who holds exactly the 500 ingots that founding
    // costs, so a test that leaves the ingots alone passes the price check.
    logIn(false, 500);
  }
  // Row i gets the id 100 + i and the name 帮i, so listOf(5) covers the ids 100 to 104, none of
  // them the own guild's 90. The caller owns the message and may change a row before handing it to
  // receive.
  static std::unique_ptr<ResGangListsMessage> listOf(int count) {
    auto list = std::make_unique<ResGangListsMessage>();
    for (int i = 0; i < count; ++i) {
      auto gang = std::make_unique<GangList>();
      gang->gangId = 100 + i;
      gang->level = 2;
      gang->name = "帮" + std::to_string(i);
      gang->memberCount = 5;
      list->gangs.push_back(std::move(gang));
    }
    return list;
  }
};

TEST_F(GangJoiningTest, TheNameIsCheckedForBannedWordsFirstThenForTwoToFiveCharacters) {
  testing_support::CapturedLink link;
  ASSERT_TRUE(link.connected());
  GangCreateUI* popup = ui.open(GangCreateUI::create());
  ASSERT_NE(popup, nullptr);
  // The six-character 坏人帮主大侠 is both banned and too long, and it gets the tip for banned words,
  // which pins the word check ahead of the length check.
  const struct {
    const char* name;
    const char* tip;
  } cases[] = {{"", "帮派名不能为空"},
               {"甲", "帮派名太短"},
               {"甲乙丙丁戊己", "帮派名太长"},
               {"坏人", "输入的内容含有非法字符！"},  // two characters, but banned
               {"坏人帮主大侠", "输入的内容含有非法字符！"}};
  for (const auto& c : cases) {
    ASSERT_TRUE(type(popup->getEditBox(), c.name));
    ASSERT_TRUE(ui.pressButton(popup, GangCreateUI::CONFIRM_TAG));
    EXPECT_EQ(lastTip(), c.tip) << c.name;
  }
  EXPECT_TRUE(sentOf<ReqCreateGangMessage>(link).empty());

  ASSERT_TRUE(type(popup->getEditBox(), "甲乙丙丁戊"));
  ASSERT_TRUE(ui.pressButton(popup, GangCreateUI::CONFIRM_TAG));
  const auto sent = sentOf<ReqCreateGangMessage>(link);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->name, "甲乙丙丁戊");
}

TEST_F(GangJoiningTest, FoundingNeedsFiveHundredIngotsAndIsReportedOnlyOnItsSuccessCode) {
  testing_support::CapturedLink link;
  // One ingot below the price, with a valid name, so only the ingot check can refuse.
  setPlayer(false, 499);
  GangCreateUI* popup = ui.open(GangCreateUI::create());
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(type(popup->getEditBox(), "青龙会"));
  ASSERT_TRUE(ui.pressButton(popup, GangCreateUI::CONFIRM_TAG));
  EXPECT_EQ(lastTip(), "元宝不足");
  EXPECT_TRUE(sentOf<ReqCreateGangMessage>(link).empty());

  // The popup keeps its text, so raising the ingots to 500 is enough for the second press to send.
  setPlayer(false, 500);
  bool founded = false;
  popup->m_CloseCallback = [&founded](bool flag) { founded = flag; };
  ASSERT_TRUE(ui.pressButton(popup, GangCreateUI::CONFIRM_TAG));
  EXPECT_EQ(sentOf<ReqCreateGangMessage>(link).size(), 1u);
  EXPECT_TRUE(umeng::MobClickCpp::records().empty()) << "nothing is bought before the server says so";
  succeed(11);  // another popup's code
  EXPECT_TRUE(umeng::MobClickCpp::records().empty());
  EXPECT_FALSE(founded);
  // The founding code sets off both effects, the purchase record and the callback with true.
  succeed(GangCreateUI::FOUNDED_CODE);
  const auto records = umeng::MobClickCpp::records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].call, "buy");
  EXPECT_EQ(records[0].args, (std::vector<std::string>{"创建帮派", "1", "500"}));
  EXPECT_TRUE(founded);
}

TEST_F(GangJoiningTest, TheSearchSendsTheTextByNameOrByNumberAndRefusesAnEmptyOne) {
  testing_support::CapturedLink link;
  GangSelectUI* popup = ui.open(GangSelectUI::create());
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(ui.pressButton(popup, GangSelectUI::BY_NAME_TAG));
  EXPECT_EQ(lastTip(), "请输入帮派名");
  ASSERT_TRUE(ui.pressButton(popup, GangSelectUI::BY_NUMBER_TAG));
  EXPECT_EQ(lastTip(), "请输入帮派编号");
  EXPECT_TRUE(sentOf<ReqGangByNameMessage>(link).empty());

  ASSERT_TRUE(type(popup->getEditBox(), "华山派"));
  ASSERT_TRUE(ui.pressButton(popup, GangSelectUI::BY_NAME_TAG));
  // One edit box serves both searches. The number also travels as text, and searchBy alone tells
  // the two requests apart.
  ASSERT_TRUE(type(popup->getEditBox(), "1090"));
  ASSERT_TRUE(ui.pressButton(popup, GangSelectUI::BY_NUMBER_TAG));
  const auto sent = sentOf<ReqGangByNameMessage>(link);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0]->searchBy, GangSelectUI::SEARCH_BY_NAME);
  EXPECT_EQ(sent[0]->text, "华山派");
  EXPECT_EQ(sent[1]->searchBy, GangSelectUI::SEARCH_BY_NUMBER);
  EXPECT_EQ(sent[1]->text, "1090");

  // A closed search has taken its handler along: another popup's join is not its answer.
  GangSelectUI* closed = ui.open(GangSelectUI::create());
  ASSERT_TRUE(ui.pressButton(closed, GangSelectUI::CANCEL_TAG));
  ui.settle();
  ASSERT_TRUE(ui.pressClose(popup));
  ui.settle();
  // Emptied so that tipCount below counts only the tips raised after the success code.
  dropTips();
  succeed(GangSelectUI::JOINED_CODE);
  EXPECT_EQ(tipCount(), 0u);
  // The joined case below changes the scene within the same half second, so an unchanged scene
  // here means that no handler took the code.
  engine.advance(0.5);
  EXPECT_FALSE(runningIs<GangScene>());

  // Joined: the guild scene replaces the running one.
  popup = ui.open(GangSelectUI::create());
  makeGuild(1);
  succeed(GangSelectUI::JOINED_CODE);
  EXPECT_EQ(lastTip(), "成功加入");
  engine.advance(0.5);
  EXPECT_TRUE(runningIs<GangScene>());
}

TEST_F(GangJoiningTest, TheListHasTwentyRowsAtLeastAndNoViewButtonOnTheOwnGuild) {
  testing_support::CapturedLink link;
  GangListUI* popup = ui.open(GangListUI::create());
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(sentOf<ReqGangListMessage>(link).size(), 1u);
  EXPECT_EQ(popup->getTable()->getCellCount(), GangListUI::MIN_ROWS);

  makeGuild(1);  // the player's own guild is gang 90
  auto list = listOf(5);
  // Turns the second row into the player's own guild, while the row above it keeps the id 100.
  list->gangs[1]->gangId = 90;
  receive(std::move(list));
  EXPECT_EQ(popup->getTable()->getCellCount(), GangListUI::MIN_ROWS);
  platform::TableViewCell* top = popup->getTable()->cellAtIndex(popup->indexOfRow(0));
  platform::TableViewCell* own = popup->getTable()->cellAtIndex(popup->indexOfRow(1));
  ASSERT_NE(top, nullptr);
  ASSERT_NE(own, nullptr);
  EXPECT_NE(testing_support::findByTag(top, GangListUI::VIEW_TAG_BASE + 0), nullptr);
  EXPECT_EQ(testing_support::findByTag(own, GangListUI::VIEW_TAG_BASE + 1), nullptr);

  // A player in a guild may neither found nor join one.
  setPlayer(true);
  for (int tag : {GangListUI::CREATE_TAG, GangListUI::JOIN_TAG}) {
    ASSERT_TRUE(ui.pressButton(popup, tag));
    EXPECT_EQ(lastTip(), "您已经有帮派了");
  }
  EXPECT_EQ(ui.findPopup<GangCreateUI>(), nullptr);
  EXPECT_EQ(ui.findPopup<GangSelectUI>(), nullptr);

  // "查看" opens the card of that guild.
  ASSERT_TRUE(ui.pressButton(top, GangListUI::VIEW_TAG_BASE + 0));
  GangOtherUI* card = ui.findPopup<GangOtherUI>();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->getGangId(), 100);

  // Beyond MIN_ROWS the table follows the list: 5 guilds were padded, 25 give 25 rows.
  receive(listOf(25));
  EXPECT_EQ(popup->getTable()->getCellCount(), 25);
}

TEST_F(GangJoiningTest, TheRankingButtonFollowsTheReleaseAndTheFeatureLevel) {
  GangListUI* popup = ui.open(GangListUI::create());
  ASSERT_NE(popup, nullptr);
  GlobalData::Version_OpenTo = 110;
  ASSERT_TRUE(ui.pressButton(popup, GangListUI::RANKING_TAG));
  EXPECT_EQ(lastTip(), "暂未开放 敬请期待");
  // 111 passes the release check that stopped 110, so the next press reaches the level check, one
  // level short of 12.
  GlobalData::Version_OpenTo = 111;
  setPlayer(false, 0, 0, 11);  // the sample opens the rankings at 12
  ASSERT_TRUE(ui.pressButton(popup, GangListUI::RANKING_TAG));
  EXPECT_EQ(lastTip(), "12级开放");
}

}  // namespace
