/*
 * Drives the friend list, applications, details and recommendation popups and checks what they
 * draw, what they send and what they report on closing. Messages arrive either through
 * serverSends, which reaches the store and the open popups, or straight through
 * FriendsManager::ProcessMsgData, which changes the store without telling a popup. The tests then
 * read table rows, tips, the popups on screen and the requests a CapturedLink recorded. Tables
 * draw the newest record first while button tags count in store order, so with two records tag
 * base + 1 belongs to row 0.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SocialTestSupport.h"
#include "character/model/TitleManager.h"
#include "platform/labels/Label.h"
#include "protocol/ChatMessages.h"
#include "protocol/FriendMessages.h"
#include "social/FriendApplyUI.h"
#include "social/FriendDetailsUI.h"
#include "social/FriendPromptUI.h"
#include "social/model/FriendsManager.h"
#include "social/MyFirendUI.h"
#include "social/RecommendFriendUI.h"
#include "support/Fixtures.h"
#include "support/ScopedFileRoots.h"
#include "uikit/WaitProgress.h"

namespace {

using social_test::has;
using social_test::rows;
using social_test::sentOf;
using testing_support::CapturedLink;

// The row text 在线 expected by the list test goes with online = 1. Level defaults to 30; the hiring
// test passes 10 and 11 to stand on either side of its limit.
std::unique_ptr<MyFriendBean> buddy(int64_t id, const std::string& name, int level = 30) {
  auto f = std::make_unique<MyFriendBean>();
  f->playerId = id;
  f->name = name;
  f->level = level;
  f->actorType = 1;
  f->online = 1;
  return f;
}

// The player id is kept 500 away from the record id so that a mix-up shows: record 12 belongs to
// player 512, and the accept request must carry 12. State 0 is an unanswered application.
std::unique_ptr<MsgRecordBean> record(int64_t id, int state, const std::string& name) {
  auto r = std::make_unique<MsgRecordBean>();
  r->recordId = id;
  r->playerId = id + 500;
  r->state = static_cast<int8_t>(state);
  r->name = name;
  r->text2 = "12-29 08:00";
  return r;
}

// Gives each test fresh managers and the same player attributes. HasNewApply is static and
// outlives a manager instance, so it is cleared on both sides of a test.
class FriendScreensTest : public social_test::SocialTest {
 protected:
  void SetUp() override {
    SocialTest::SetUp();
    FriendsManager::init();
    TitleManager::init();
    FriendsManager::HasNewApply = false;
    // The count label reads "0/20" with these values. The expansion test overwrites attribute 99,
    // first with 5 to stand at the limit and then with 4 to stand just below it.
    PlayerManager::setAttribute(99, 1);
    PlayerManager::setAttribute(100, 5);
    PlayerManager::setAttribute(101, 20);
  }
  void TearDown() override {
    // The base goes down while both managers still exist, the reverse of the order in SetUp.
    SocialTest::TearDown();
    TitleManager::Release();
    FriendsManager::Release();
    FriendsManager::HasNewApply = false;
  }

  // A full list replaces the stored one, so an empty vector empties the store. It is also the
  // answer an opened MyFirendUI waits for.
  void friends(std::vector<std::unique_ptr<MyFriendBean>> list) {
    auto message = std::make_unique<ResFriendsListMessage>();
    message->friends = std::move(list);
    serverSends(std::move(message));
  }
  // Sent before a FriendApplyUI opens, this fills the store the popup starts from; sent while one
  // is open, it replaces the rows.
  void applications(std::vector<std::unique_ptr<MsgRecordBean>> list) {
    auto message = std::make_unique<ResApplyMsgMessage>();
    message->records = std::move(list);
    serverSends(std::move(message));
  }
  // The code carries no data of its own. For a deletion the store has to be changed by a separate
  // ResDelFriendMessage, sent before the code.
  void succeed(int32_t code) {
    auto message = std::make_unique<ResSucceedMessage>();
    message->tag = code;
    serverSends(std::move(message));
  }
  // The callback is set on the popup passed in, so one opened by a button press, such as a
  // FriendPromptUI, adds nothing to closedWith. It holds the fixture pointer, so the popup must
  // not close after the fixture is gone.
  template <typename T>
  T* open(T* popup) {
    popup->show();
    popup->m_CloseCallback = [this](bool changed) { closedWith.push_back(changed); };
    settle();
    return popup;
  }

  // One entry per close of a popup opened through open(), oldest first; true means that the popup
  // reports a change.
  std::vector<bool> closedWith;
  // Built together with the fixture object, so the directory is in place before SetUp starts the
  // managers.
  testing_support::ScopedFileRoots m_roots{{testing_support::fixtureDir("character")}};
};

TEST_F(FriendScreensTest, TheFriendListCountsFriendsAgainstTheCapNewestFirst) {
  // The link has to be up before the popup opens, because the list request goes out during
  // opening.
  CapturedLink link;
  ASSERT_TRUE(link.connected());
  MyFirendUI* list = open(MyFirendUI::create());
  EXPECT_EQ(sentOf<ReqOpenFriendListMessage>(link).size(), 1u);
  EXPECT_EQ(list->getCountLabel()->getString(), "0/20");
  EXPECT_TRUE(list->getTable()->getCellsUsed().empty());

  std::vector<std::unique_ptr<MyFriendBean>> two;
  two.push_back(buddy(1, "甲"));
  two.push_back(buddy(2, "乙"));
  friends(std::move(two));
  EXPECT_EQ(list->getCountLabel()->getString(), "2/20");

  // A friend added while the list is up goes to the top.
  auto added = std::make_unique<ResAddFriendMessage>();
  added->friend_ = buddy(3, "丙");
  serverSends(std::move(added));
  // The store holds 1, 2, 3 in order of arrival and the table draws it backwards: 丙 is row 0, 乙
  // row 1 and 甲 row 2.
  const auto shown = rows(list->getTable(), false);
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_TRUE(has(shown[0], "丙"));
  EXPECT_TRUE(has(shown[2], "甲"));
  EXPECT_TRUE(has(shown[0], "在线"));
  EXPECT_EQ(list->getCountLabel()->getString(), "3/20");

  // The full list replaces every record the rows were drawn from; the rows follow.
  std::vector<std::unique_ptr<MyFriendBean>> one;
  one.push_back(buddy(4, "丁"));
  friends(std::move(one));
  EXPECT_EQ(list->getFriendCount(), 1u);
  EXPECT_TRUE(has(rows(list->getTable(), false)[0], "丁"));
}

// Covers a row snapshot that is older than the store. A row cannot rely on its index there: 乙
// moves from store index 1 to 0, and its row must still find it.
TEST_F(FriendScreensTest, RowsFindTheirFriendsInTheStoreAfterTheStoreChangedBehindTheList) {
  MyFirendUI* list = open(MyFirendUI::create());
  std::vector<std::unique_ptr<MyFriendBean>> two;
  two.push_back(buddy(1, "甲"));
  two.push_back(buddy(2, "乙"));
  friends(std::move(two));
  // Only the store hears the deletion (as while another popup covers the list); the list's
  // snapshot still names both, and 乙 has moved up a place in the store.
  ResDelFriendMessage deleted;
  deleted.playerId = 1;
  FriendsManager::ProcessMsgData(&deleted);
  list->getTable()->reloadData();
  const auto shown = rows(list->getTable(), false);
  // The row count comes from the snapshot, so the deleted friend still has a cell; it must be
  // drawn without the name 甲.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_TRUE(has(shown[0], "乙"));
  EXPECT_FALSE(has(shown[1], "甲"));
  // The tag follows the snapshot index, so + 1 means 乙 even though the store now holds a single
  // friend at index 0.
  ASSERT_TRUE(press(list, MyFirendUI::HEAD_TAG_BASE + 1));
  settle();
  ASSERT_EQ(popups<FriendDetailsUI>().size(), 1u);
  EXPECT_EQ(popups<FriendDetailsUI>()[0]->getFriend()->name, "乙");
}

TEST_F(FriendScreensTest, TheExpansionStopsAtItsLimitWithATip) {
  MyFirendUI* list = open(MyFirendUI::create());
  friends({});  // the answer takes the spinner away
  // 5 is at the limit and gives a tip without a prompt; 4 still opens the prompt, in mode 1.
  PlayerManager::setAttribute(99, 5);
  ASSERT_TRUE(press(list, MyFirendUI::EXPAND_TAG));
  EXPECT_EQ(tipTexts(), (std::vector<std::string>{"已达到好友扩充上限"}));
  EXPECT_TRUE(popups<FriendPromptUI>().empty());

  PlayerManager::setAttribute(99, 4);
  ASSERT_TRUE(press(list, MyFirendUI::EXPAND_TAG));
  settle();
  ASSERT_NE(topPopup<FriendPromptUI>(), nullptr);
  EXPECT_EQ(topPopup<FriendPromptUI>()->getMode(), 1);
}

TEST_F(FriendScreensTest, TheApplicationsDotFollowsTheFlagAndIsNeverDoubled) {
  MyFirendUI* list = open(MyFirendUI::create());
  auto dots = [&] { return list->getApplyButton()->getChildByTag(MyFirendUI::DOT_TAG) != nullptr; };
  EXPECT_FALSE(dots());
  FriendsManager::HasNewApply = true;
  list->refresh();
  list->refresh();
  EXPECT_TRUE(dots());
  // Looking a child up by tag tells whether there is a dot, not how many, so the children are
  // counted after the two refreshes.
  size_t count = 0;
  for (platform::Node* child : list->getApplyButton()->getChildren()) count += child->getTag() == MyFirendUI::DOT_TAG;
  EXPECT_EQ(count, 1u);
  FriendsManager::HasNewApply = false;
  list->refresh();
  EXPECT_FALSE(dots());
}

// The close flag of the applications popup decides whether the list reads the store again. Friend
// 9 is the probe: it is already stored at the first close, where the count stays 0, and shows up
// as 1 after the second.
TEST_F(FriendScreensTest, ClosingTheApplicationsRedrawsTheListOnlyAfterAChange) {
  MyFirendUI* list = open(MyFirendUI::create());
  friends({});
  ASSERT_TRUE(press(list, MyFirendUI::APPLY_TAG));
  settle();
  FriendApplyUI* applys = topPopup<FriendApplyUI>();
  ASSERT_NE(applys, nullptr);
  // The store changes behind the list's back; nothing tells the list.
  auto sneaked = std::make_unique<ResFriendsListMessage>();
  sneaked->friends.push_back(buddy(9, "暗"));
  FriendsManager::ProcessMsgData(sneaked.get());
  applys->closeLayer();
  settle();
  EXPECT_EQ(list->getFriendCount(), 0u);

  ASSERT_TRUE(press(list, MyFirendUI::APPLY_TAG));
  settle();
  applys = topPopup<FriendApplyUI>();
  // This record is the news that turns the close flag true. It adds no friend itself; the count of
  // 1 afterwards is friend 9, stored earlier.
  auto add = std::make_unique<ResAddRecordMsgMessage>();
  add->record = record(1, 0, "新人");
  serverSends(std::move(add));
  applys->closeLayer();
  settle();
  EXPECT_EQ(list->getFriendCount(), 1u);
}

TEST_F(FriendScreensTest, ApplicationSentencesFollowTheStatus) {
  struct Case {
    int status;
    const char* sentence;
  };
  // -1 and 9 lie outside the statuses 0 to 4 and must fall back to the sentence of status 4.
  const Case cases[] = {
      {0, "【张三】申请加你为好友。"},
      {1, "您接受了【张三】的好友申请。"},
      {2, "【张三】接受了您的好友申请。"},
      {3, "【张三】拒绝了您的好友申请。"},
      {4, "您拒绝了【张三】的好友申请。"},
      {-1, "您拒绝了【张三】的好友申请。"},
      {9, "您拒绝了【张三】的好友申请。"},
  };
  for (const Case& c : cases) EXPECT_EQ(FriendApplyUI::statusSentence(c.status, "张三"), c.sentence) << c.status;
}

TEST_F(FriendScreensTest, UnansweredApplicationsAreTallerAndCarryTheButtons) {
  CapturedLink link;
  ASSERT_TRUE(link.connected());
  std::vector<std::unique_ptr<MsgRecordBean>> list;
  list.push_back(record(11, 2, "旧友"));
  list.push_back(record(12, 0, "新人"));
  applications(std::move(list));
  FriendApplyUI* applys = open(FriendApplyUI::create());
  // The store holds 11, then 12, so row 0 is the unanswered 12 with the button and a height of
  // 195, and row 1 is the answered 11 with a height of 150.
  const auto shown = rows(applys->getTable(), false);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_TRUE(has(shown[0], "【新人】申请加你为好友。"));
  EXPECT_TRUE(has(shown[0], "12-29 08:00"));
  EXPECT_TRUE(has(shown[0], "[同 意]"));
  EXPECT_TRUE(has(shown[1], "【旧友】接受了您的好友申请。"));
  EXPECT_FALSE(has(shown[1], "[同 意]"));
  EXPECT_FLOAT_EQ(applys->tableCellSizeForIndex(applys->getTable(), 0).height, 195.0f);
  EXPECT_FLOAT_EQ(applys->tableCellSizeForIndex(applys->getTable(), 1).height, 150.0f);

  // Accepting names the record; the button rests 3 seconds.
  ASSERT_TRUE(press(applys, FriendApplyUI::ACCEPT_TAG_BASE + 1));
  // Tags count in store order, so the + 1 just pressed is record 12. sentOf returns everything
  // sent so far, which is why the later check expects two messages and reads index 1.
  auto accepted = sentOf<ReqAcceptOrRefuseMessage>(link);
  ASSERT_EQ(accepted.size(), 1u);
  EXPECT_EQ(accepted[0]->op, 1);
  EXPECT_EQ(accepted[0]->recordId, 12);
  // During the pause press reports false and nothing is sent; 3.1 seconds is just past it.
  EXPECT_FALSE(press(applys, FriendApplyUI::ACCEPT_TAG_BASE + 1));
  engine.advance(3.1);
  ASSERT_TRUE(press(applys, FriendApplyUI::REFUSE_TAG_BASE + 1));
  accepted = sentOf<ReqAcceptOrRefuseMessage>(link);
  ASSERT_EQ(accepted.size(), 2u);
  EXPECT_EQ(accepted[1]->op, 0);

  // The server's full list deletes the records the rows came from: the popup shows the new list.
  std::vector<std::unique_ptr<MsgRecordBean>> fresh;
  fresh.push_back(record(13, 1, "另一人"));
  applications(std::move(fresh));
  EXPECT_EQ(applys->getRecordCount(), 1u);
  EXPECT_TRUE(has(rows(applys->getTable(), false)[0], "您接受了【另一人】的好友申请。"));

  succeed(47);
  EXPECT_EQ(tipTexts(), (std::vector<std::string>{"操作成功"}));
  // The flag is checked straight after this call without settle(), so the callback has to run
  // inside closeLayer.
  applys->closeLayer();
  EXPECT_EQ(closedWith, (std::vector<bool>{true}));
}

TEST_F(FriendScreensTest, ApplicationsClosedWithoutNewsLeaveTheFlagFalse) {
  FriendApplyUI* applys = open(FriendApplyUI::create());
  applys->closeLayer();
  EXPECT_EQ(closedWith, (std::vector<bool>{false}));
}

TEST_F(FriendScreensTest, RecommendationsListTheBatchWithTitlesAndApplyOncePerThreeSeconds) {
  CapturedLink link;
  ASSERT_TRUE(link.connected());
  RecommendFriendUI* recommend = open(RecommendFriendUI::create());
  EXPECT_EQ(sentOf<ReqRecommListMessage>(link).size(), 1u);
  auto batch = std::make_unique<ResReCommListMessage>();
  // Player 300 has no titles and 301 has three. The batch is drawn last first, so 301 lands in row
  // 0 while its apply button has tag + 1.
  for (int i = 0; i < 2; ++i) {
    auto p = std::make_unique<ReCommInfo>();
    p->playerId = 300 + i;
    p->name = i == 0 ? "无名" : "有名";
    p->level = 35;
    p->fightPower = 12345;
    if (i == 1) p->titleIds = {5, 1, 10};
    batch->players.push_back(std::move(p));
  }
  serverSends(std::move(batch));
  const auto shown = rows(recommend->getTable(), false);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_TRUE(has(shown[0], "35级 有名"));
  EXPECT_TRUE(has(shown[0], "[侠客][初出江湖][贵宾]"));
  EXPECT_TRUE(has(shown[0], "12345"));
  EXPECT_TRUE(has(shown[1], ""));

  ASSERT_TRUE(press(recommend, RecommendFriendUI::APPLY_TAG_BASE + 1));
  EXPECT_FALSE(press(recommend, RecommendFriendUI::APPLY_TAG_BASE + 1));
  engine.advance(3.1);
  ASSERT_TRUE(press(recommend, RecommendFriendUI::APPLY_TAG_BASE + 1));
  // Three presses give two requests, as the second one fell into the pause.
  const auto applied = sentOf<ReqApplyFriendMessage>(link);
  ASSERT_EQ(applied.size(), 2u);
  EXPECT_EQ(applied[0]->playerId, 301);
  succeed(46);
  EXPECT_TRUE(has(tipTexts(), "好友申请发送成功"));

  // An empty batch still replaces the old one: the count drops to 0 and no cell stays in use.
  serverSends(std::make_unique<ResReCommListMessage>());
  EXPECT_EQ(recommend->getPlayerCount(), 0u);
  EXPECT_TRUE(recommend->getTable()->getCellsUsed().empty());
}

// The friend list and the recommendations ask as they open, and a friend's head asks for the
// profile: a refusal of any takes the spinner away, and the head asks again.
TEST_F(FriendScreensTest, ARefusedListOrProfileTakesTheSpinnerAway) {
  CapturedLink link;
  // A missing WaitProgress and one in state WPNormal both count as not spinning.
  auto spinning = [] { return WaitProgress::getInstance() != nullptr && WaitProgress::getInstance()->getState() != WaitProgress::WPNormal; };
  auto refuse = [this] {
    auto code = std::make_unique<ResMsgCodeMessage>();
    code->code = 1002;
    serverSends(std::move(code));
  };
  // The common return type PopUI* lets one loop handle both popup types. Each popup is created
  // when its function is called, so its request goes out within its own round.
  const std::vector<std::function<PopUI*()>> opens = {[this] { return open(MyFirendUI::create()); },
                                                      [this] { return open(RecommendFriendUI::create()); }};
  for (const auto& openOne : opens) {
    PopUI* popup = openOne();
    EXPECT_TRUE(spinning());
    refuse();
    EXPECT_FALSE(spinning());
    // Closing and settling here means that the second round starts without the first popup on
    // screen.
    popup->closeLayer();
    settle();
  }
  std::vector<std::unique_ptr<MyFriendBean>> list;
  list.push_back(buddy(22, "高级", 11));
  friends(std::move(list));
  FriendDetailsUI* details = open(FriendDetailsUI::create(FriendsManager::getFriend(22)));
  ASSERT_TRUE(press(details, FriendDetailsUI::HEAD_TAG));
  EXPECT_TRUE(spinning());
  refuse();
  EXPECT_FALSE(spinning());
  ASSERT_TRUE(press(details, FriendDetailsUI::HEAD_TAG));
  // The second request shows that the refusal left the head usable. The profile sent next ends the
  // second wait, though it holds nothing but default values.
  EXPECT_EQ(sentOf<ReqOtherInfoMessage>(link).size(), 2u);
  auto profile = std::make_unique<ResOtherPlayerMessage>();
  profile->player = std::make_unique<OtherPlayerInfo>();
  serverSends(std::move(profile));
  EXPECT_FALSE(spinning());
}

TEST_F(FriendScreensTest, DetailsHireFromLevelElevenAndCloseAfterADeleteTheServerCarriedOut) {
  std::vector<std::unique_ptr<MyFriendBean>> list;
  // Level 10 is one short of the limit and gets the tip; level 11 meets it and gets the prompt in
  // mode 3.
  list.push_back(buddy(21, "低级", 10));
  list.push_back(buddy(22, "高级", 11));
  friends(std::move(list));

  FriendDetailsUI* low = open(FriendDetailsUI::create(FriendsManager::getFriend(21)));
  // The popup keeps its own copy: the store may drop the record at once.
  friends({});
  ASSERT_TRUE(press(low, FriendDetailsUI::HIRE_TAG));
  EXPECT_EQ(tipTexts(), (std::vector<std::string>{"雇佣对象必须大于等于11级"}));
  EXPECT_TRUE(popups<FriendPromptUI>().empty());
  // The store was emptied above, so this name can come only from the popup's own copy.
  EXPECT_EQ(low->getFriend()->name, "低级");
  low->closeLayer();
  settle();

  std::vector<std::unique_ptr<MyFriendBean>> again;
  // Friend 22 has to be stored again: getFriend supplies the details popup, and the delete steps
  // below depend on whether 22 is still held.
  again.push_back(buddy(22, "高级", 11));
  friends(std::move(again));
  FriendDetailsUI* high = open(FriendDetailsUI::create(FriendsManager::getFriend(22)));
  ASSERT_TRUE(press(high, FriendDetailsUI::HIRE_TAG));
  settle();
  ASSERT_NE(topPopup<FriendPromptUI>(), nullptr);
  EXPECT_EQ(topPopup<FriendPromptUI>()->getMode(), 3);
  // The hire prompt is closed first so that topPopup finds the delete prompt further down.
  topPopup<FriendPromptUI>()->closeLayer();
  settle();

  // A delete the server refused: the friend is still there, this popup stays.
  ASSERT_TRUE(press(high, FriendDetailsUI::DELETE_TAG));
  settle();
  FriendPromptUI* prompt = topPopup<FriendPromptUI>();
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(prompt->getMode(), 6);
  // Code 53 arrives without a ResDelFriendMessage before it, so 22 is still stored and the success
  // code alone must not close the details.
  succeed(53);
  settle();
  EXPECT_EQ(popups<FriendDetailsUI>().size(), 1u);

  // Carried out: the friend is gone from the store, so the details close with their flag.
  ASSERT_TRUE(press(high, FriendDetailsUI::DELETE_TAG));
  settle();
  auto removed = std::make_unique<ResDelFriendMessage>();
  removed->playerId = 22;
  serverSends(std::move(removed));
  // The order matters: the removal has already reached the store when the code arrives, so the
  // details popup finds 22 gone.
  succeed(53);
  settle();
  EXPECT_TRUE(popups<FriendDetailsUI>().empty());
  // closedWith also holds the entry from closing the level 10 popup, so the last entry is the one
  // for these details.
  EXPECT_EQ(closedWith.back(), true);
}

}  // namespace
