/*
 * Checks the river page of the task scene and its details popup through what a player sees and
 * what is sent. River messages go through the dispatcher into the store and redraw the page and an
 * open popup; button presses send requests, which CapturedLink records, and answer plays the
 * server's reply. The popup follows two independent inputs, the task's state in the store and the
 * reply carrying its operation's tag, and several tests vary the order in which these arrive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SentRequests.h"
#include "TaskTestSupport.h"
#include "hub/TaskRiverDetailsUI.h"
#include "hub/TaskRiversLayer.h"
#include "hub/TaskScene.h"
#include "platform/labels/Label.h"
#include "support/NodeFinder.h"
#include "uikit/MessageUI.h"
#include "uikit/TabUIBar.h"
#include "uikit/WaitProgress.h"

namespace {

using hub_test::TaskTest;
using testing_support::UiHarness;

class TaskRiversTest : public TaskTest {
 protected:
  // Goes in by the third tab, index 2. The cast gives null when another page is up, so callers
  // assert the result before using it.
  TaskRiversLayer* enterRivers() {
    skipEntryGuides();
    TaskScene* scene = enter(TaskScene::create());
    engine.advance(0.1);
    EXPECT_TRUE(ui.widgets().press(scene->getTabBar()->getButton(2)));
    return dynamic_cast<TaskRiversLayer*>(scene->getCurrentPage());
  }
  // Opens the details of the row at `position`.
  TaskRiverDetailsUI* view(TaskRiversLayer* page, int position) {
    // The tag counts row positions, not task ids, so the same tag opens another task once the list
    // is reordered.
    if (!ui.pressButton(page, TaskRiversLayer::VIEW_TAG_BASE + position)) return nullptr;
    engine.advance(0.15);
    return UiHarness::findPopup<TaskRiverDetailsUI>();
  }
  // The tags of the visible action buttons, with the place each stands at on the popup's board.
  static std::vector<std::pair<int, float>> buttons(TaskRiverDetailsUI* popup) {
    std::vector<std::pair<int, float>> out;
    for (int tag : {TaskRiverDetailsUI::ABANDON_TAG, TaskRiverDetailsUI::START_TAG, TaskRiverDetailsUI::CLAIM_TAG,
                    TaskRiverDetailsUI::NEXT_TAG}) {
      platform::ControlButton* button = popup->getButton(tag);
      if (button != nullptr && button->isVisible()) out.emplace_back(tag, button->getPositionX() - popup->getBoundBox().getMinX());
    }
    return out;
  }
  // The instance can exist without being shown; only one with a parent node counts as spinning.
  static bool spinning() { return WaitProgress::getInstance() != nullptr && WaitProgress::getInstance()->getParent() != nullptr; }
};

TEST_F(TaskRiversTest, WithoutTasksOnlyTheNoteShows) {
  TaskRiversLayer* page = enterRivers();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(UiHarness::isSeen(page->getEmptyNote()));
  EXPECT_FALSE(page->getTable()->isVisible());
  // Sent while the page is already open, so it has to refresh itself. The finished task 1 moves
  // ahead of 2, and 99 is not listed although it is finished too.
  allRivers({{2, 0, 0}, {1, 3, 100}, {99, 3, 0}});
  EXPECT_FALSE(page->getEmptyNote()->isVisible());
  EXPECT_TRUE(page->getTable()->isVisible());
  EXPECT_EQ(page->getTaskIds(), (std::vector<int>{1, 2}));
  EXPECT_TRUE(UiHarness::showsText(page, "100%"));
}

TEST_F(TaskRiversTest, StatusTextsCycleOnlyWithPiecesAndAPositiveTime) {
  allRivers({{3, 2, 40}, {1, 1, 0}, {2, 2, 0}, {5, 2, 0}});
  TaskRiversLayer* page = enterRivers();
  ASSERT_NE(page, nullptr);
  // Three pieces every 2 s; one text without "|"; a time of 0 keeps the first piece.
  const struct {
    double at;
    const char* shown;
  } steps[] = {{0.0, "潜入中"}, {2.0, "搜寻中"}, {4.0, "撤离中"}, {6.0, "潜入中"}};
  double now = 0.0;
  for (const auto& step : steps) {
    // Each look falls 0.05 s after a switch, so rounding at the edge does not matter: the clock
    // stands at 0.05, 2.05, 4.05 and 6.05. After 6 s three pieces have passed and the first one is
    // back.
    engine.advance(step.at - now + 0.05);
    now = step.at + 0.05;
    EXPECT_TRUE(UiHarness::showsText(page, step.shown)) << step.at;
    EXPECT_TRUE(UiHarness::showsText(page, "赶路中")) << step.at;
    EXPECT_TRUE(UiHarness::showsText(page, "等待中")) << step.at;
    EXPECT_FALSE(UiHarness::showsText(page, "观望中")) << step.at;
  }
}

TEST_F(TaskRiversTest, LongRewardsAreCutAtTwentyCharacters) {
  // The limit counts characters, not bytes; a Chinese character takes three bytes in UTF-8. The
  // first text has 21 characters and is cut to 20 plus the dots, the second has exactly 20 and
  // stays whole.
  const struct {
    std::string text;
    std::string shown;
  } cases[] = {
      {"一二三四五六七八九十一二三四五六七八九十一", "一二三四五六七八九十一二三四五六七八九十..."},
      {"一二三四五六七八九十一二三四五六七八九十", "一二三四五六七八九十一二三四五六七八九十"},
      {"银两100", "银两100"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(TaskRiversLayer::shortReward(c.text), c.shown);
}

TEST_F(TaskRiversTest, ATaskIsStartedAbandonedWithConfirmationAndClaimedIntoItsChain) {
  testing_support::CapturedLink link;
  ASSERT_TRUE(link.connected());
  allRivers({{1, 0, 0}});
  TaskRiversLayer* page = enterRivers();
  ASSERT_NE(page, nullptr);
  TaskRiverDetailsUI* details = view(page, 0);
  ASSERT_NE(details, nullptr);
  EXPECT_TRUE(UiHarness::showsText(details, "初入江湖"));
  EXPECT_TRUE(UiHarness::showsText(details, "可接"));
  EXPECT_EQ(buttons(details), (std::vector<std::pair<int, float>>{{100, 115.0f}, {200, 395.0f}}));

  // Start: the request with 1 and the spinner; the success closes the popup.
  ASSERT_TRUE(ui.pressButton(details, TaskRiverDetailsUI::START_TAG));
  EXPECT_TRUE(spinning());
  auto starts = hub_test::sentOf<ReqStartOrEndTaskJiangHuMessage>(link);
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0]->taskId, 1);
  EXPECT_EQ(starts[0]->op, 1);
  // The store's update redraws the open popup before the reply comes: a task under way has nothing
  // but abandon.
  upRivers(3, {{1, 1, 10}});
  EXPECT_EQ(buttons(details), (std::vector<std::pair<int, float>>{{100, 257.0f}}));
  answer<ResSucceedMessage>(TaskRiverDetailsUI::OP_START);
  EXPECT_FALSE(spinning());
  EXPECT_EQ(UiHarness::tipTexts().back(), "成功开始任务");
  ui.settle();
  EXPECT_EQ(UiHarness::findPopup<TaskRiverDetailsUI>(), nullptr);

  // Abandon asks first; only the confirmation sends 0.
  details = view(page, 0);
  ASSERT_NE(details, nullptr);
  engine.advance(0.6);
  ASSERT_TRUE(ui.pressButton(details, TaskRiverDetailsUI::ABANDON_TAG));
  engine.advance(0.15);
  MessageUI* confirm = UiHarness::findPopup<MessageUI>();
  ASSERT_NE(confirm, nullptr);
  EXPECT_TRUE(UiHarness::showsText(confirm, "确认放弃当前任务吗？"));
  // Still the one request from the start: opening the question has sent nothing.
  EXPECT_EQ(hub_test::sentOf<ReqStartOrEndTaskJiangHuMessage>(link).size(), 1u);
  ASSERT_TRUE(ui.pressButton(confirm, MessageUI::OK_TAG));
  starts = hub_test::sentOf<ReqStartOrEndTaskJiangHuMessage>(link);
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_EQ(starts[1]->op, 0);
  // A failure keeps the popup; another operation's answer is not this popup's.
  answer<ResFailureMessage>(TaskRiverDetailsUI::OP_ABANDON);
  EXPECT_EQ(UiHarness::tipTexts().back(), "放弃任务失败");
  // The tag 91 belongs to no operation of this popup, so even a success must leave it open.
  answer<ResSucceedMessage>(91);
  ui.settle();
  EXPECT_EQ(UiHarness::findPopup<TaskRiverDetailsUI>(), details);
  ASSERT_TRUE(ui.pressClose(details));
  ui.settle();

  // Claim: the chain goes on to task 2, then ends.
  upRivers(3, {{1, 3, 100}});
  details = view(page, 0);
  ASSERT_NE(details, nullptr);
  EXPECT_EQ(buttons(details), (std::vector<std::pair<int, float>>{{300, 257.0f}}));
  ASSERT_TRUE(ui.pressButton(details, TaskRiverDetailsUI::CLAIM_TAG));
  const auto claims = hub_test::sentOf<ReqFinish_JiangHuMessage>(link);
  ASSERT_EQ(claims.size(), 1u);
  EXPECT_EQ(claims[0]->taskId, 1);
  // The server drops the claimed task before it confirms: the popup stays for the chain.
  upRivers(2, {{1, 3, 100}});
  ASSERT_EQ(UiHarness::findPopup<TaskRiverDetailsUI>(), details);
  answer<ResSucceedMessage>(TaskRiverDetailsUI::OP_CLAIM);
  EXPECT_EQ(UiHarness::tipTexts().back(), "领取奖励成功");
  EXPECT_EQ(buttons(details), (std::vector<std::pair<int, float>>{{400, 257.0f}}));
  engine.advance(0.6);
  ASSERT_TRUE(ui.pressButton(details, TaskRiverDetailsUI::NEXT_TAG));
  // Task 2 is not in the store at this point. The popup shows it all the same, as a task that can
  // be started at 0%.
  EXPECT_EQ(details->getShownId(), 2);
  EXPECT_TRUE(UiHarness::showsText(details, "拜师学艺"));
  EXPECT_TRUE(UiHarness::showsText(details, "0%"));
  EXPECT_TRUE(UiHarness::showsText(details, "可接"));
  EXPECT_EQ(buttons(details), (std::vector<std::pair<int, float>>{{100, 115.0f}, {200, 395.0f}}));

  // Task 2 ends the chain: its claim closes the popup.
  upRivers(1, {{2, 3, 100}});
  EXPECT_EQ(buttons(details), (std::vector<std::pair<int, float>>{{300, 257.0f}}));
  engine.advance(0.6);
  ASSERT_TRUE(ui.pressButton(details, TaskRiverDetailsUI::CLAIM_TAG));
  answer<ResSucceedMessage>(TaskRiverDetailsUI::OP_CLAIM);
  ui.settle();
  EXPECT_EQ(UiHarness::findPopup<TaskRiverDetailsUI>(), nullptr);
}

// The abandoned task leaves the store before or after the abandon's success: either way the
// success tips and the popup closes once.
TEST_F(TaskRiversTest, AnAbandonClosesOnceWithItsTipWhicheverOfItsTwoAnswersComesFirst) {
  // Each pass has its own link, scene and popup. The close counter is captured by reference and
  // lives for one pass, so the popup must have finished closing in settle before the pass ends.
  for (const bool removalFirst : {true, false}) {
    SCOPED_TRACE(removalFirst);
    testing_support::CapturedLink link;
    allRivers({{1, 1, 10}});
    TaskRiversLayer* page = enterRivers();
    ASSERT_NE(page, nullptr);
    TaskRiverDetailsUI* details = view(page, 0);
    ASSERT_NE(details, nullptr);
    int closes = 0;
    details->m_CloseCallback = [&closes](bool) { ++closes; };
    ASSERT_TRUE(ui.pressButton(details, TaskRiverDetailsUI::ABANDON_TAG));
    engine.advance(0.15);
    ASSERT_TRUE(ui.pressButton(UiHarness::findPopup<MessageUI>(), MessageUI::OK_TAG));
    EXPECT_TRUE(spinning());
    if (removalFirst) {
      upRivers(2, {{1, 1, 10}});
      // A removal normally closes the popup, but here the abandon still awaits its reply, and
      // closing now would lose the success tip.
      EXPECT_FALSE(details->isClosing());
    }
    answer<ResSucceedMessage>(TaskRiverDetailsUI::OP_ABANDON);
    // The success has already begun the closing; the removal that follows must not close a second
    // time.
    if (!removalFirst) upRivers(2, {{1, 1, 10}});
    EXPECT_FALSE(spinning());
    EXPECT_EQ(UiHarness::tipTexts().back(), "成功放弃任务");
    ui.settle();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(UiHarness::findPopup<TaskRiverDetailsUI>(), nullptr);
  }
}

TEST_F(TaskRiversTest, ARefusedClaimEndsTheSpinnerAndTheClaimMayGoAgain) {
  testing_support::CapturedLink link;
  allRivers({{1, 3, 100}});
  TaskRiversLayer* page = enterRivers();
  ASSERT_NE(page, nullptr);
  TaskRiverDetailsUI* details = view(page, 0);
  ASSERT_NE(details, nullptr);
  ASSERT_TRUE(ui.pressButton(details, TaskRiverDetailsUI::CLAIM_TAG));
  EXPECT_TRUE(spinning());
  // The refusal comes as a plain code message without an operation tag, and it still has to end
  // the wait so that the claim can be pressed again.
  auto refusal = std::make_unique<ResMsgCodeMessage>();
  refusal->code = 1002;
  MessageHandleManager::getInstance()->recv(std::move(refusal));
  EXPECT_FALSE(spinning());
  engine.advance(0.6);
  ASSERT_TRUE(ui.pressButton(details, TaskRiverDetailsUI::CLAIM_TAG));
  EXPECT_EQ(hub_test::sentOf<ReqFinish_JiangHuMessage>(link).size(), 2u);
  answer<ResSucceedMessage>(TaskRiverDetailsUI::OP_CLAIM);
  // No removal was sent here, so the store still holds task 1 as finished; the success alone turns
  // claim into next.
  EXPECT_EQ(buttons(details), (std::vector<std::pair<int, float>>{{400, 257.0f}}));
}

// With no request waiting for a reply, a full list without the shown task closes the popup by
// itself, and the page behind keeps just the remaining row.
TEST_F(TaskRiversTest, DetailsOfATaskTheStoreDropsClose) {
  allRivers({{3, 2, 40}, {1, 0, 0}});
  TaskRiversLayer* page = enterRivers();
  ASSERT_NE(page, nullptr);
  TaskRiverDetailsUI* details = view(page, 0);
  ASSERT_NE(details, nullptr);
  EXPECT_EQ(details->getShownId(), 3);
  allRivers({{1, 0, 0}});
  ui.settle();
  EXPECT_EQ(UiHarness::findPopup<TaskRiverDetailsUI>(), nullptr);
  EXPECT_EQ(page->getTaskIds(), std::vector<int>{1});
}

}  // namespace
