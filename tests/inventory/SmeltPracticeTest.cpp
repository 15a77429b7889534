/*
 * Checks how the practice page, tab 2 of the scene, prices a manual, refuses or sends a practice,
 * and takes the reply. Choosing a manual looks up the player's highest owned record of its kungfu
 * for the level and works out the costs, which a running activity changes. The kind of payment
 * then decides whether silver or gold is compared. A success of the page's own kind shows a dialog
 * and clears the choice, so a repeated one has nothing left to finish.
 */
#include <gtest/gtest.h>

#include "SmeltTestSupport.h"
#include "inventory/SmeltPractice.h"
#include "platform/device/MobClickCpp.h"
#include "protocol/KungfuMessages.h"
#include "uikit/MessageUI.h"

namespace {

using smelt_test::kManual;
using smelt_test::SmeltTest;
using testing_support::UiHarness;

class SmeltPracticeTest : public SmeltTest {
 protected:
  SmeltPractice* page(SmeltScene* scene) { return dynamic_cast<SmeltPractice*>(scene->getPage()); }
  void tapCell(SmeltPractice* p, int index) {
    engine.tap(centre(p->getCell(index)));
    engine.frame();
  }
};

TEST_F(SmeltPracticeTest, TheActivityHalvesTheCostsAndDoublesTheGain) {
  platform::Dictionary* row = PropsManager::getBaseData(kManual);
  const struct {
    bool activity;
    int silver;
    int gold;
    int gain;
  } cases[] = {{false, 1001, 41, 30}, {true, 500, 20, 60}};
  for (const auto& c : cases) {
    const SmeltPractice::Costs costs = SmeltPractice::costsOf(row, c.activity);
    EXPECT_EQ(costs.silver, c.silver) << c.activity;
    EXPECT_EQ(costs.gold, c.gold) << c.activity;
    EXPECT_EQ(costs.gain, c.gain) << c.activity;
  }
}

TEST_F(SmeltPracticeTest, ThePracticeChecksRunInOrder) {
  SmeltPractice::Costs costs;
  costs.silver = 500;
  costs.gold = 20;
  // An empty tip means that the practice may go ahead. The early cases also fail the later checks,
  // as with no manual, level 0 and no money at once, so they prove the order. Payment 0 compares
  // silver only and 1 gold only, each tried one below its cost and exactly at it.
  const struct {
    const char* what;
    bool chosen;
    int level;
    int8_t payment;
    int64_t silver;
    int64_t gold;
    const char* tip;
  } cases[] = {
      {"no manual comes first", false, 0, 0, 0, 0, "请选择武功秘籍"},
      {"not learned", true, 0, 0, 0, 0, "你还没学会该武功"},
      {"level nine is the top", true, 9, 0, 0, 0, "该武功已经满级"},
      {"silver short", true, 8, 0, 499, 999, "银两不足"},
      {"silver enough, gold does not matter", true, 8, 0, 500, 0, ""},
      {"gold short", true, 3, 1, 999, 19, "元宝不足"},
      {"gold enough, silver does not matter", true, 3, 1, 0, 20, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SmeltPractice::practiceRefusal(c.chosen, c.level, c.payment, c.silver, c.gold, costs), c.tip) << c.what;
  }
}

TEST_F(SmeltPracticeTest, TheHighestOwnedJianghuRecordGivesTheLevel) {
  // The second number is the state of the record, and only 2 counts as owned. Record 203008 is
  // higher but has 1, so 203007 is taken and gives level 8.
  ownKungfu({{203005, 2}, {203007, 2}, {203008, 1}}, 77);
  giveStack(61, kManual, 1);
  SmeltScene* scene = openScene(2);
  SmeltPractice* p = page(scene);
  ASSERT_NE(p, nullptr);
  tapCell(p, 0);
  EXPECT_EQ(p->getChosenId(), 61);
  EXPECT_EQ(p->getCurrentId(), 203007);
  EXPECT_EQ(p->getLevel(), 8);
  EXPECT_TRUE(UiHarness::showsText(p, "罗汉拳"));
  EXPECT_TRUE(UiHarness::showsText(p, "8"));
  EXPECT_TRUE(UiHarness::showsText(p, "77"));
  EXPECT_TRUE(UiHarness::showsText(p, "1001"));
  EXPECT_FALSE(UiHarness::showsText(p, "活动"));
}

TEST_F(SmeltPracticeTest, DuringTheActivityAManualOf1001SilverCosts500AndItIsSent) {
  runActivity(SmeltPractice::ACTIVITY_ID);
  ownKungfu({{203003, 2}});
  giveStack(61, kManual, 1);
  // A default player must hold at least 500 silver, or the practice below would be refused instead
  // of sent.
  givePlayer({});
  SmeltScene* scene = openScene();
  // As the study popup opens it: the practice tab with the manual's item id.
  scene->SetTabIndex(2);
  scene->SetPropID(61);
  SmeltPractice* p = page(scene);
  EXPECT_EQ(p->getCosts().silver, 500);
  EXPECT_TRUE(UiHarness::showsText(p, "500"));
  EXPECT_TRUE(UiHarness::showsText(p, "60"));
  EXPECT_TRUE(UiHarness::showsText(p, "活动"));

  // Gold and back keeps the shown costs; the payment goes with the request.
  ASSERT_TRUE(ui.pressButton(p, SmeltPractice::GOLD_TAG));
  EXPECT_EQ(p->getPayment(), 1);
  EXPECT_EQ(p->getCosts().silver, 500);
  // Going back to silver must reset the payment as well, which the payGold of 0 in the request
  // confirms.
  ASSERT_TRUE(ui.pressButton(p, SmeltPractice::SILVER_TAG));
  ASSERT_TRUE(ui.pressButton(p, SmeltPractice::PRACTISE_TAG));
  auto requests = sent<ReqExerciseKungfuMessage>();
  ASSERT_EQ(requests.size(), 1u);
  // The request carries the item type of the manual and not 61, the id of the stack that was
  // chosen.
  EXPECT_EQ(requests[0]->manualPropId, kManual);
  EXPECT_EQ(requests[0]->payGold, 0);

  // Another screen's success is not the practice's.
  deliverSuccess(4);
  EXPECT_EQ(dialog(), nullptr);
  EXPECT_EQ(p->getChosenId(), 61);
  deliverSuccess(SmeltPractice::SUCCESS_KIND);
  ASSERT_NE(dialog(), nullptr);
  EXPECT_TRUE(UiHarness::showsText(dialog(), "修炼成功"));
  EXPECT_EQ(p->getChosenId(), 0);
  // The same success heard again after the dialog closed is no second practice.
  ASSERT_TRUE(pressDialog(MessageUI::OK_TAG));
  deliverSuccess(SmeltPractice::SUCCESS_KIND);
  EXPECT_EQ(dialog(), nullptr);
  // A failure still gives its tip although no manual is chosen any more.
  deliverFailure(SmeltPractice::SUCCESS_KIND);
  EXPECT_TRUE(tipShown("操作失败"));
}

TEST_F(SmeltPracticeTest, AManualOfAKungfuNotLearnedOrAtTheTopIsRefused) {
  giveStack(61, kManual, 1);
  SmeltPractice* p = page(openScene(2));
  ASSERT_TRUE(ui.pressButton(p, SmeltPractice::PRACTISE_TAG));
  EXPECT_TRUE(tipShown("请选择武功秘籍"));
  tapCell(p, 0);
  // Level 0 stands for a kungfu without an owned record, and the first practice check after the
  // choice of manual refuses it.
  EXPECT_EQ(p->getLevel(), 0);
  ASSERT_TRUE(ui.pressButton(p, SmeltPractice::PRACTISE_TAG));
  EXPECT_TRUE(tipShown("你还没学会该武功"));
  ownKungfu({{203008, 2}});
  // The cell is tapped again after the record is added, and choosing the manual then gives the new
  // level.
  tapCell(p, 0);
  EXPECT_EQ(p->getLevel(), 9);
  ASSERT_TRUE(ui.pressButton(p, SmeltPractice::PRACTISE_TAG));
  EXPECT_TRUE(tipShown("该武功已经满级"));
  EXPECT_TRUE(sent<ReqExerciseKungfuMessage>().empty());
}

TEST_F(SmeltPracticeTest, WithoutManualsEightEmptyCellsShowAndATapClearsTheChoice) {
  ownKungfu({{203003, 2}});
  giveStack(61, kManual, 1);
  SmeltScene* scene = openScene(2);
  scene->SetPropID(61);
  SmeltPractice* p = page(scene);
  ASSERT_EQ(p->getChosenId(), 61);
  // The manual goes away while it is still the chosen one, so the page has to redraw without the
  // item its choice refers to.
  PropsManager::remove([](const ItemInfo* item) { return item->id == 61; }, true);
  p->refresh();
  for (int i = 0; i < 8; ++i) ASSERT_NE(p->getCell(i), nullptr) << i;
  // Eight cells are the least the page shows; with no manuals there is no ninth.
  EXPECT_EQ(p->getCell(8), nullptr);
  tapCell(p, 1);
  EXPECT_EQ(p->getChosenId(), 0);
  // No record is marked by -1 here, while no chosen manual is marked by 0.
  EXPECT_EQ(p->getCurrentId(), -1);
}

}  // namespace
