/*
 * Drives the activities window with server answers fed in by hand and checks its strip of buttons,
 * the page of the selected activity and the reward table on it. A list answer selects an activity
 * at once, but its page is built a tenth of a second later, so tests advance the engine before
 * they look at it; a press on the strip builds its page straight away. The list is held outside
 * the window, so it can be answered before one is opened. Requests are read back from a captured
 * link, and the shared spinner tells whether an answer is still awaited.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ActivityTestSupport.h"
#include "SentRequests.h"
#include "hub/ActivitiesUI.h"
#include "hub/CheckInUI.h"
#include "platform/labels/Label.h"
#include "platform/widgets/ScrollView.h"
#include "protocol/ChatMessages.h"
#include "support/NodeFinder.h"
#include "protocol/PlayerMessages.h"
#include "uikit/PendingRequest.h"
#include "uikit/WaitProgress.h"

namespace {

using hub_test::activity;
using hub_test::answerList;
using hub_test::HubTest;
using testing_support::UiHarness;

// Adds to the hub fixture the few steps the tests repeat: opening the window, asking for the
// spinner and making a list.
class ActivitiesUITest : public HubTest {
 protected:
  ActivitiesUI* openWindow(char kind, int id) {
    ActivitiesUI* window = ui.open(ActivitiesUI::create(kind, id));
    return window;
  }
  // The spinner object can exist without being on screen, so it counts as up when it also has a
  // parent.
  static bool spinning() { return WaitProgress::getInstance() != nullptr && WaitProgress::getInstance()->getParent() != nullptr; }
  // Filled by push_back because unique_ptr cannot be copied out of an initializer list; the caller
  // passes the result on with its ownership.
  static std::vector<std::unique_ptr<Activity>> several(const std::vector<int>& ids) {
    std::vector<std::unique_ptr<Activity>> list;
    for (int id : ids) list.push_back(activity(id));
    return list;
  }
};

TEST_F(ActivitiesUITest, TheStripScrollsToAPercentageThatNeverLeavesZeroToHundred) {
  // The rows fit (selected - 2) / (count - 5), cut to a whole percentage and held within 0 to 100:
  // 7 of 12 is 5/7, so 71, and 3 of 12 is 1/7, so 14. With 5 buttons that sum would divide by
  // zero, and with 4 its divisor is negative, yet both rows for a late button expect 100.
  const struct {
    int selected;
    int count;
    int percent;
  } cases[] = {{7, 12, 71}, {11, 12, 100}, {2, 12, 0}, {3, 12, 14}, {10, 12, 100}, {3, 5, 100},
               {4, 5, 100}, {0, 1, 0},     {0, 0, 0},  {3, 4, 100}, {5, 6, 100}};
  for (const auto& c : cases) {
    EXPECT_EQ(ActivitiesUI::stripPercent(c.selected, c.count), c.percent) << c.selected << " of " << c.count;
  }
}

TEST_F(ActivitiesUITest, ContentLineBreaksAndTabsAreWrittenOutInTheText) {
  // The content holds breaks as written-out characters, a backslash and a letter, not as control
  // characters. A run of two breaks becomes one line break, and a break at the very start is
  // dropped.
  const struct {
    std::string content;
    std::string shown;
  } cases[] = {{"第一行\\r\\n第二行", "第一行\n第二行"},
               {"第一行\\r\\n\\r\\n第二行", "第一行\n第二行"},
               {"\\r\\n开头", "开头"},
               {"甲\\t乙", "甲\t乙"},
               {"无换行", "无换行"}};
  for (const auto& c : cases) EXPECT_EQ(ActivitiesUI::convertContent(c.content), c.shown) << c.content;
}

TEST_F(ActivitiesUITest, TheBuildAndThePlayerDecideWhichActivitiesAreOffered) {
  // 10005 goes when bit 0x04 of ios is clear (0xFB) and 10013 when bit 0x08 is (0xF7). 10031
  // depends on the player: choice 2 hides it, choice 1 offers it up to level 60 but not at 61, and
  // choice 0 still offers it at 80. 10001 is offered with no bit set.
  const struct {
    int id;
    uint8_t ios;
    int64_t choice;
    int level;
    bool offered;
  } cases[] = {{10005, 0xFF, 0, 10, true}, {10005, 0xFB, 0, 10, false}, {10013, 0xF7, 0, 10, false},
               {10013, 0x08, 0, 10, true}, {10031, 0xFF, 2, 10, false}, {10031, 0xFF, 1, 61, false},
               {10031, 0xFF, 1, 60, true}, {10031, 0xFF, 0, 80, true},  {10001, 0x00, 2, 80, true}};
  for (const auto& c : cases) {
    // These values are global, so each row sets all three and none is judged by what the row
    // before left.
    GlobalData::iosindex = c.ios;
    setLevel(c.level);
    PlayerManager::setAttribute(130, c.choice);
    EXPECT_EQ(ActivitiesUI::isOffered(c.id), c.offered) << c.id;
  }
}

TEST_F(ActivitiesUITest, OpeningOnTheCheckInSelectsItsButtonAndShowsItsPageAfterATenthOfASecond) {
  testing_support::CapturedLink link;
  ASSERT_TRUE(link.connected());
  ActivitiesUI* window = openWindow(1, 10003);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(spinning());
  ASSERT_EQ(hub_test::sentOf<ReqActivityListMessage>(link).size(), 1u);

  auto list = several({10001, 10002, 10003});
  // Of kind 2, while the window was opened for kind 1, so it must not appear among the listed ids.
  list.push_back(activity(20001, 2));  // the other list
  answerList(std::move(list));
  EXPECT_FALSE(spinning());
  EXPECT_EQ(window->getListedIds(), (std::vector<int>{10001, 10002, 10003}));
  EXPECT_EQ(window->getSelectedIndex(), 2);
  EXPECT_EQ(window->getCurrentId(), 10003);
  // The selection is already made, but the page is still due; 0.12 s takes the engine just past
  // the delay.
  EXPECT_EQ(window->getPage(), nullptr);
  engine.advance(0.12);
  ASSERT_NE(window->getPage(), nullptr);
  EXPECT_NE(testing_support::findByType<CheckInUI>(window->getPage()), nullptr);

  // The selected button again: nothing; another: its page at once.
  ASSERT_TRUE(ui.pressButton(window->getStrip(), 2));
  EXPECT_NE(testing_support::findByType<CheckInUI>(window->getPage()), nullptr);
  ASSERT_TRUE(ui.pressButton(window->getStrip(), 0));
  EXPECT_EQ(window->getCurrentId(), 10001);
  EXPECT_TRUE(UiHarness::showsText(window, "标题10001"));

  // A renewed list keeps the selected activity; an id not listed falls back to the first.
  answerList(several({10002, 10001}));
  // The selection follows the id and not the place: 10001 was at index 0 and is now at 1.
  EXPECT_EQ(window->getSelectedIndex(), 1);
  ActivitiesUI* other = openWindow(1, 55555);
  answerList(several({10002, 10001}));
  EXPECT_EQ(other->getSelectedIndex(), 0);
  EXPECT_EQ(other->getCurrentId(), 10002);
}

// The page of 10003 is due 0.1 s after the list. The press at 0.05 s shows 10001 at once, and at
// 0.15 s the page that was due must not have replaced it.
TEST_F(ActivitiesUITest, AStripPressRightAfterAListAnswerKeepsItsOwnPage) {
  ActivitiesUI* window = openWindow(1, 10003);
  ASSERT_NE(window, nullptr);
  answerList(several({10001, 10002, 10003}));
  engine.advance(0.05);
  ASSERT_TRUE(ui.pressButton(window->getStrip(), 0));
  EXPECT_TRUE(UiHarness::showsText(window, "标题10001"));
  engine.advance(0.1);
  EXPECT_EQ(window->getCurrentId(), 10001);
  EXPECT_TRUE(UiHarness::showsText(window, "标题10001"));
  EXPECT_EQ(testing_support::findByType<CheckInUI>(window->getPage()), nullptr);
}

TEST_F(ActivitiesUITest, ALongListBuildsTheButtonsInSightAndMoreAsTheStripScrolls) {
  testing_support::CapturedLink link;
  ActivitiesUI* window = openWindow(1, 50000 + 9000);
  ASSERT_NE(window, nullptr);
  std::vector<int> ids;
  // Ids run from 50000 in list order, so an index is the id less 50000: 59000 is at 9000.
  for (int i = 0; i < 10000; ++i) ids.push_back(50000 + i);
  answerList(several(ids));
  ASSERT_EQ(window->getListedIds().size(), 10000u);
  EXPECT_EQ(window->getSelectedIndex(), 9000);
  platform::Node* strip = window->getStrip()->getContainer();
  // The strip makes nodes for the buttons near its visible part, so the count stays small however
  // long the list is.
  EXPECT_LT(strip->getChildrenCount(), 20u);

  // The strip scrolls to the selected button, which comes into sight lit; its neighbours too.
  engine.advance(1.2);
  EXPECT_LT(strip->getChildrenCount(), 20u);
  // A strip button's tag is its index in the list, which is also the number pressButton takes.
  platform::Node* selected = strip->getChildByTag(9000);
  ASSERT_NE(selected, nullptr);
  EXPECT_TRUE(selected->getChildByTag(ActivitiesUI::GLOW_TAG)->isVisible());
  EXPECT_FALSE(selected->getChildByTag(ActivitiesUI::COVER_TAG)->isVisible());
  // Two places before the selected button, close enough to have been built with it.
  ASSERT_TRUE(ui.pressButton(window->getStrip(), 8998));
  EXPECT_EQ(window->getCurrentId(), 58998);
  // Read before the strip moves on, since a button that scrolls out of sight is removed and the
  // pointer would no longer hold.
  EXPECT_FALSE(selected->getChildByTag(ActivitiesUI::GLOW_TAG)->isVisible());
  engine.advance(1.2);

  // Back at the start: the first buttons are there to press, the far ones gone.
  window->getStrip()->setContentOffset(platform::Vec2(0, 0));
  EXPECT_EQ(strip->getChildByTag(8998), nullptr);
  ASSERT_TRUE(ui.pressButton(window->getStrip(), 1));
  EXPECT_EQ(window->getCurrentId(), 50001);
  EXPECT_TRUE(UiHarness::showsText(window, "标题50001"));
  EXPECT_LT(strip->getChildrenCount(), 20u);
}

TEST_F(ActivitiesUITest, TierStatusesShowAndTheCollectButtonSendsItsTier) {
  testing_support::CapturedLink link;
  ASSERT_TRUE(link.connected());
  auto shown = activity(10020);
  // Twelve are claimed but ten have texts; the table further down must have 10 rows.
  shown->tierCount = 12;
  // Makes the page ask for the activity's data when it opens, which puts up the spinner and sends
  // the one request checked below.
  shown->queryProgress = 1;
  shown->progressCaption = "累计充值:";
  for (size_t t = 0; t < 10; ++t) {
    shown->tierTitles[t] = "档位" + std::to_string(t);
    shown->texts[t] = "奖励说明" + std::to_string(t);
  }
  std::vector<std::unique_ptr<Activity>> list;
  list.push_back(std::move(shown));
  list.push_back(activity(10021));
  answerList(std::move(list));

  // The list was answered before this window existed, so the window finds it held and has its
  // activity without waiting.
  ActivitiesUI* window = openWindow(1, 10020);
  answerList({});  // an empty answer keeps the held list
  engine.advance(0.12);
  ASSERT_NE(window->getRewardTable(), nullptr);
  EXPECT_EQ(window->numberOfCellsInTableView(window->getRewardTable()), 10);
  const auto asked = hub_test::sentOf<ReqActivityDataMessage>(link);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]->activityId, 10020);
  EXPECT_TRUE(spinning());
  EXPECT_TRUE(UiHarness::showsText(window, "累计充值:"));

  // Another activity's data is not this page's.
  auto foreign = std::make_unique<ResActivityDataMessage>();
  foreign->activityId = 10021;
  foreign->progress = 99;
  foreign->tierStates = {1, 1, 1};
  // The spinner's wait is for 10020, so this answer must leave the page as it is.
  MessageHandleManager::getInstance()->recv(std::move(foreign));
  EXPECT_FALSE(UiHarness::showsText(window, "99"));

  auto data = std::make_unique<ResActivityDataMessage>();
  data->activityId = 10020;
  data->progress = 300;
  // One status a row, from the top: 3 shows as collected, 1 gives a collect button, 2 shows as not
  // reached. Tiers from the fourth on have no entry.
  data->tierStates = {3, 1, 2};
  MessageHandleManager::getInstance()->recv(std::move(data));
  EXPECT_FALSE(spinning());
  EXPECT_TRUE(UiHarness::showsText(window, "300"));
  EXPECT_TRUE(UiHarness::showsText(window, "已获取"));
  // The third row lies below the table's bottom edge: its drawn texts are read from the table.
  const std::vector<std::string> rows = UiHarness::texts(window->getRewardTable());
  EXPECT_NE(std::find(rows.begin(), rows.end(), "未达成"), rows.end());
  // The button's tag is the base plus the tier counted from 0, so the second row sends tier 1.
  ASSERT_TRUE(ui.pressButton(window->getRewardTable(), ActivitiesUI::COLLECT_TAG_BASE + 1));
  const auto collects = hub_test::sentOf<GetActivityAwardMessage>(link);
  ASSERT_EQ(collects.size(), 1u);
  EXPECT_EQ(collects[0]->activityId, 10020);
  EXPECT_EQ(collects[0]->tier, 1);
  // Tiers past the statuses sent have none.
  EXPECT_EQ(testing_support::findByTag(window->getRewardTable(), ActivitiesUI::COLLECT_TAG_BASE + 3), nullptr);

  // The failure carries the tag of the collect operation, which is how the window knows that its
  // wait is over and which tip to show.
  auto failed = std::make_unique<ResFailureMessage>();
  failed->tag = ActivitiesUI::OP_COLLECT;
  MessageHandleManager::getInstance()->recv(std::move(failed));
  EXPECT_FALSE(spinning());
  EXPECT_EQ(UiHarness::tipTexts().back(), "获取失败");

  // Another activity's page replaces the tiers, and back again.
  ASSERT_TRUE(ui.pressButton(window->getStrip(), 1));
  EXPECT_EQ(window->getRewardTable(), nullptr);
  EXPECT_TRUE(UiHarness::showsText(window, "标题10021"));
  ASSERT_TRUE(ui.pressButton(window->getStrip(), 0));
  EXPECT_NE(window->getRewardTable(), nullptr);
}

TEST_F(ActivitiesUITest, ClosingTheWindowEndsItsOwnWaitsAndLeavesAnotherRequestsSpinnerUp) {
  // Runs once with the window waiting alone and once with a second request under the same spinner,
  // which must then outlast the window.
  for (bool otherWaits : {false, true}) {
    SCOPED_TRACE(otherWaits);
    testing_support::CapturedLink link;
    ASSERT_TRUE(link.connected());
    ActivitiesUI* window = openWindow(1, 10003);
    ASSERT_NE(window, nullptr);
    // Made outside the window, so closing the window does not end its wait.
    PendingRequest other;
    if (otherWaits) {
      ASSERT_TRUE(other.send(std::make_unique<ReqRefrensTimeMessage>(), AwaitedAnswer().answer(ResRefrensTimeMessage::_ID)));
    }
    EXPECT_TRUE(spinning());
    window->closeLayer();
    engine.advance(0.5);
    EXPECT_EQ(spinning(), otherWaits);
    EXPECT_EQ(other.isPending(), otherWaits);
    // The closed window's list no longer holds the spinner: the other's answer takes it away.
    if (otherWaits) {
      MessageHandleManager::getInstance()->recv(std::make_unique<ResRefrensTimeMessage>());
      EXPECT_FALSE(spinning());
    }
  }
}

TEST_F(ActivitiesUITest, ARefusedActivityDataLetsTheStripSwitchPages) {
  testing_support::CapturedLink link;
  auto shown = activity(10020);
  shown->queryProgress = 1;
  std::vector<std::unique_ptr<Activity>> list;
  list.push_back(std::move(shown));
  list.push_back(activity(10021));
  answerList(std::move(list));
  ActivitiesUI* window = openWindow(1, 10020);
  answerList({});
  engine.advance(0.12);
  ASSERT_EQ(hub_test::sentOf<ReqActivityDataMessage>(link).size(), 1u);
  EXPECT_TRUE(spinning());
  // The refusal names no activity, just a code, yet it has to end the wait for the page's data;
  // otherwise the spinner would stay up over the strip.
  auto refusal = std::make_unique<ResMsgCodeMessage>();
  refusal->code = 1002;
  MessageHandleManager::getInstance()->recv(std::move(refusal));
  EXPECT_FALSE(spinning());
  ASSERT_TRUE(ui.pressButton(window->getStrip(), 1));
  EXPECT_TRUE(UiHarness::showsText(window, "标题10021"));
}

TEST_F(ActivitiesUITest, AnActivityWithoutTiersOrCounterShowsOnlyItsTextsInTheTallLayout) {
  std::vector<std::unique_ptr<Activity>> list;
  list.push_back(activity(10030));
  answerList(std::move(list));
  // An id of 0 is not in the list, so the first activity is selected.
  ActivitiesUI* window = openWindow(1, 0);
  answerList({});
  engine.advance(0.12);
  ASSERT_NE(window->getPage(), nullptr);
  EXPECT_EQ(window->getRewardTable(), nullptr);
  // The whole list of texts is compared, so a stray tier or progress caption would fail here.
  EXPECT_EQ(UiHarness::texts(window->getPage()), (std::vector<std::string>{"标题10030", "活动时间:", "全天", "活动内容:", "内容"}));
  platform::Node* content = window->getPage()->getChildren().front();
  // Without a reward table the content takes the tall layout, 623 high.
  EXPECT_FLOAT_EQ(content->getContentSize().height, 623.0f);
}

TEST_F(ActivitiesUITest, WithoutActivitiesOfItsKindTheWindowShowsNoPage) {
  std::vector<std::unique_ptr<Activity>> list;
  list.push_back(activity(10030));
  answerList(std::move(list));
  // The held activity is of kind 1 and the window asks for kind 2, so the list is not empty but
  // nothing in it belongs here.
  ActivitiesUI* window = openWindow(2, 0);
  answerList({});
  engine.advance(0.12);
  EXPECT_TRUE(window->getListedIds().empty());
  EXPECT_EQ(window->getPage(), nullptr);
  // -1 stands for no selection, so code that indexes the listed ids with it has to check first.
  EXPECT_EQ(window->getSelectedIndex(), -1);
}

}  // namespace
