/*
 * Checks the task scene around its daily and growth pages: which tasks are listed and in what
 * order, what a row shows, which task a press claims, and how tabs and money labels react. Lists
 * and updates go through the dispatcher, so the store changes first and the open page redraws from
 * it. The tests then read the page's ids and the texts of its cells, or the requests that
 * CapturedLink recorded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SentRequests.h"
#include "TaskTestSupport.h"
#include "hub/TaskDailyLayer.h"
#include "hub/TaskRiversLayer.h"
#include "hub/TaskScene.h"
#include "support/NodeFinder.h"
#include "uikit/TabUIBar.h"

namespace {

using hub_test::TaskTest;
using testing_support::UiHarness;

class TaskSceneTest : public TaskTest {
 protected:
  TaskScene* enterTasks() {
    skipEntryGuides();
    TaskScene* scene = enter(TaskScene::create());
    engine.advance(0.1);
    return scene;
  }
  // Serves both the daily and the growth tab, which share one class and differ in getRepeat: 1 for
  // daily, 0 for growth. It gives null on the river page.
  static TaskDailyLayer* dailyPage(TaskScene* scene) { return dynamic_cast<TaskDailyLayer*>(scene->getCurrentPage()); }

  // The texts of each row on screen, top row first.
  static std::vector<std::vector<std::string>> rows(platform::TableView* table) {
    // The used cells need not come in row order, so they are sorted by index before rows are
    // compared by position.
    std::vector<platform::TableViewCell*> cells = table->getCellsUsed();
    std::sort(cells.begin(), cells.end(), [](auto* a, auto* b) { return a->getIdx() < b->getIdx(); });
    std::vector<std::vector<std::string>> out;
    for (auto* cell : cells) {
      std::vector<std::string> texts = UiHarness::texts(cell);
      // Buttons by their captions in brackets.
      for (auto* button : testing_support::findAllByType<platform::ControlButton>(cell)) {
        // The brackets tell a button's caption from a label with the same words.
        texts.push_back("[" + button->getCurrentTitle() + "]");
      }
      out.push_back(texts);
    }
    return out;
  }
  static bool has(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
};

TEST_F(TaskSceneTest, TheDailyPageListsClaimableTasksFirstAndClaimsByTheRowsTask) {
  testing_support::CapturedLink link;
  ASSERT_TRUE(link.connected());
  // Claimable tasks go first and each group keeps the order of the message: 5002 and 5003 at state
  // 1, then 5001 at 0.
  allTasks({{5001, 0}, {5002, 1}, {6001, 1}, {5003, 1}, {999, 1}});
  TaskScene* scene = enterTasks();
  TaskDailyLayer* page = dailyPage(scene);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->getRepeat(), 1);
  // The growth task and the one without a table row stay out.
  EXPECT_EQ(page->getTaskIds(), (std::vector<int>{5002, 5003, 5001}));
  const auto shown = rows(page->getTable());
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_TRUE(has(shown[0], "挑战首领"));
  EXPECT_TRUE(has(shown[0], "[领 取]"));
  EXPECT_TRUE(has(shown[1], "[领 取]"));
  EXPECT_FALSE(has(shown[2], "[领 取]"));
  EXPECT_TRUE(has(shown[2], "0/1"));
  EXPECT_FALSE(has(shown[0], "0/1"));
  // Silver only for the first, nothing but the caption for the second.
  EXPECT_TRUE(has(shown[0], "500"));
  EXPECT_TRUE(has(shown[1], "奖励："));
  EXPECT_FALSE(has(shown[1], "×"));
  EXPECT_TRUE(has(shown[2], "10"));

  // The store's list is replaced while the page is up: rows and presses follow the new list.
  allTasks({{5003, 1}, {5001, 0}});
  EXPECT_EQ(page->getTaskIds(), (std::vector<int>{5003, 5001}));
  ASSERT_TRUE(ui.pressButton(page, TaskDailyLayer::CLAIM_TAG_BASE));
  const auto claims = hub_test::sentOf<ReqFinishMessage>(link);
  ASSERT_FALSE(claims.empty());
  EXPECT_EQ(claims.back()->taskId, 5003);

  // An update redraws the page too.
  auto up = std::make_unique<ResUpTasksMessage>();
  up->op = 3;
  auto done = std::make_unique<TaskBean>();
  done->taskId = 5001;
  done->state = 1;
  up->tasks.push_back(std::move(done));
  MessageHandleManager::getInstance()->recv(std::move(up));
  EXPECT_EQ(rows(page->getTable()).size(), 2u);
  EXPECT_TRUE(has(rows(page->getTable())[1], "每日签到"));
  // The progress text goes once the task is claimable. 5001 stays in the second row because 5003
  // was already ahead of it.
  EXPECT_FALSE(has(rows(page->getTable())[1], "0/1"));
}

TEST_F(TaskSceneTest, TheBuildsSwitchesHideTasks) {
  allTasks({{11032, 0}, {11034, 0}, {11038, 0}, {11039, 0}, {11040, 0}});
  // 11034 hangs on the bit 0x20 alone: it is listed at 110, goes when 0xDF clears that bit, and is
  // the one left with 0x20. The other four need 111 or more and a bit other than 0x20, so they
  // drop out at 110 and again with 0x20.
  const struct {
    int openTo;
    uint8_t ios;
    std::vector<int> listed;
  } cases[] = {
      {111, 0xFF, {11032, 11034, 11038, 11039, 11040}},
      {110, 0xFF, {11034}},
      {111, 0xDF, {11032, 11038, 11039, 11040}},
      {120, 0x20, {11034}},
      {120, 0x00, {}},
  };
  for (const auto& c : cases) {
    GlobalData::Version_OpenTo = c.openTo;
    GlobalData::iosindex = c.ios;
    EXPECT_EQ(TaskDailyLayer::listTaskIds(1), c.listed) << c.openTo << " " << int(c.ios);
  }
}

TEST_F(TaskSceneTest, TabsSwitchPagesAndTheFourthOnlyShowsATip) {
  allTasks({{6001, 1}});
  TaskScene* scene = enterTasks();
  TabUIBar* tabs = scene->getTabBar();
  ASSERT_NE(tabs, nullptr);
  ASSERT_TRUE(ui.widgets().press(tabs->getButton(1)));
  TaskDailyLayer* growth = dailyPage(scene);
  ASSERT_NE(growth, nullptr);
  EXPECT_EQ(growth->getRepeat(), 0);
  EXPECT_EQ(growth->getTaskIds(), std::vector<int>{6001});

  // The fourth tab leaves the page and the selected index as they were and only shows the tip.
  ASSERT_TRUE(ui.widgets().press(tabs->getButton(3)));
  EXPECT_EQ(scene->getCurrentPage(), growth);
  EXPECT_EQ(tabs->getCurrentIndex(), 1);
  EXPECT_EQ(UiHarness::tipTexts(), std::vector<std::string>{"暂未开放,敬请期待"});

  ASSERT_TRUE(ui.widgets().press(tabs->getButton(2)));
  EXPECT_NE(dynamic_cast<TaskRiversLayer*>(scene->getCurrentPage()), nullptr);
  // The growth page is still read after the switch, so it has to outlive its removal from the
  // scene.
  EXPECT_EQ(growth->getParent(), nullptr);
}

TEST_F(TaskSceneTest, TheMoneyLabelsFollowTheLevelUp) {
  TaskScene* scene = enterTasks();
  EXPECT_EQ(scene->getSilverLabel()->getString(), "0");
  // Written straight into the player, index 0 for silver and 1 for ingots; the message with code
  // 3001 then makes the labels read them again.
  PlayerManager::getCurrentPlayer()->values[0] = 52000;
  PlayerManager::getCurrentPlayer()->values[1] = 880;
  auto code = std::make_unique<ResMsgCodeMessage>();
  code->code = 3001;
  MessageHandleManager::getInstance()->recv(std::move(code));
  EXPECT_EQ(scene->getSilverLabel()->getString(), "52000");
  EXPECT_EQ(scene->getIngotLabel()->getString(), "880");
}

}  // namespace
