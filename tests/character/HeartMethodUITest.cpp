/*
 * Runs the attribute page of the kung-fu scene through its buttons and compares what it shows with
 * what it sends. page() gives the player money and attributes first and enters the scene
 * afterwards, so the page opens on those numbers. Plus presses stage points locally; confirm turns
 * them into a request, while cancel and eating fruit drop them. Requests are read from a captured
 * link, which has to be connected before the button that sends is pressed.
 */
#include <gtest/gtest.h>

#include "MeridianTestSupport.h"
#include "character/HeartMethodUI.h"
#include "platform/labels/Label.h"
#include "support/NodeFinder.h"

namespace {

using meridian_test::MeridianTest;
using testing_support::UiHarness;

// Boxes: 0 力量, 1 耐力, 2 智力, 3 体质.
class HeartMethodUITest : public MeridianTest {
 protected:
  // The cast gives null when tab 2 holds some other page, so callers assert the result before
  // using it.
  HeartMethodUI* page(std::vector<std::pair<int16_t, int64_t>> attributes) {
    setMoney(1000, 500, std::move(attributes));
    KongfuScene* scene = enterKongfu();
    scene->SetTabIndex(2);
    return dynamic_cast<HeartMethodUI*>(scene->getCurrentPage());
  }
  // The plus buttons share one tag, so the box is what tells them apart. True means the button was
  // pressed, not that a point was staged: a refused press also returns true.
  bool plus(HeartMethodUI* heart, int box) { return ui.pressButton(heart->getBox(box), HeartMethodUI::PLUS_TAG); }
};

TEST_F(HeartMethodUITest, StagedPointsShowAtOnceAndEveryFiftyGiveAnAptitudePoint) {
  // Attributes 73, 75, 74 and 76 feed boxes 0 to 3 in that order, and 69 is the free points.
  // Aptitude is the points divided by 50, rounded down: 149 gives 2.
  HeartMethodUI* heart = page({{73, 49}, {75, 100}, {74, 0}, {76, 149}, {69, 3}});
  ASSERT_NE(heart, nullptr);
  EXPECT_EQ(heart->getPointsLabel(0)->getString(), "力量：49");
  EXPECT_EQ(heart->getAptitudeLabel(0)->getString(), "根骨+0");
  EXPECT_EQ(heart->getAptitudeLabel(1)->getString(), "福缘+2");
  EXPECT_EQ(heart->getAptitudeLabel(2)->getString(), "悟性+0");
  EXPECT_EQ(heart->getAptitudeLabel(3)->getString(), "胆识+2");
  EXPECT_EQ(heart->getFreeLabel()->getString(), "当前未分配点数：3");
  // 49 + 1 reaches 50, so the aptitude steps from 0 to 1 before anything is confirmed.
  ASSERT_TRUE(plus(heart, 0));
  EXPECT_EQ(heart->getPointsLabel(0)->getString(), "力量：50");
  EXPECT_EQ(heart->getAptitudeLabel(0)->getString(), "根骨+1");
  EXPECT_EQ(heart->getFreeLabel()->getString(), "当前未分配点数：2");
  ASSERT_TRUE(plus(heart, 3));
  EXPECT_EQ(heart->getAptitudeLabel(3)->getString(), "胆识+3");

  // A success answer re-reads the player but keeps what is staged, and the free points with it.
  deliverSuccess(1);
  EXPECT_EQ(heart->getPointsLabel(0)->getString(), "力量：50");
  EXPECT_EQ(heart->getFreeLabel()->getString(), "当前未分配点数：1");
  ASSERT_TRUE(plus(heart, 1));
  // One free point is left after the first two, so the first press here takes it and the second is
  // refused with a tip.
  ASSERT_TRUE(plus(heart, 1));
  EXPECT_TRUE(tipShown("剩余属性点不足"));
  EXPECT_EQ(heart->getStaged(1), 1);

  // Cancel gives the three staged points back: 力量 falls from 50 to 49 and the free points return
  // to 3.
  ASSERT_TRUE(ui.pressButton(heart, HeartMethodUI::CANCEL_TAG));
  EXPECT_EQ(heart->getPointsLabel(0)->getString(), "力量：49");
  EXPECT_EQ(heart->getFreeLabel()->getString(), "当前未分配点数：3");
}

TEST_F(HeartMethodUITest, WithoutFreePointsEveryPlusIsRefused) {
  HeartMethodUI* heart = page({{73, 10}, {69, 0}});
  ASSERT_NE(heart, nullptr);
  for (int box = 0; box < 4; ++box) {
    UiHarness::tipTexts();
    ASSERT_TRUE(plus(heart, box));
    EXPECT_EQ(heart->getStaged(box), 0);
  }
  const auto tips = UiHarness::tipTexts();
  EXPECT_EQ(std::count(tips.begin(), tips.end(), "剩余属性点不足"), 4);
}

TEST_F(HeartMethodUITest, ConfirmSendsTheFourStagedValuesInItsOrderAndNothingWhenNoneIsStaged) {
  testing_support::CapturedLink link;
  ASSERT_TRUE(link.connected());
  HeartMethodUI* heart = page({{69, 10}});
  ASSERT_NE(heart, nullptr);
  ASSERT_TRUE(ui.pressButton(heart, HeartMethodUI::CONFIRM_TAG));
  EXPECT_TRUE(settled<ReqAllocationAttMessage>(link).empty());

  // 力量 1, 耐力 2, 智力 3, 体质 0.
  for (int box : {0, 1, 1, 2, 2, 2}) ASSERT_TRUE(plus(heart, box));
  ASSERT_TRUE(ui.pressButton(heart, HeartMethodUI::CONFIRM_TAG));
  const auto sent = settled<ReqAllocationAttMessage>(link);
  ASSERT_EQ(sent.size(), 1u);
  std::vector<std::pair<int16_t, int64_t>> points;
  for (const auto& p : sent[0]->points) points.emplace_back(p->attrId, p->value);
  // The order sent is box 0, 2, 3, 1 with ids 5, 7, 6, 8. A box with nothing staged still goes
  // out, as {6, 0}.
  EXPECT_EQ(points, (std::vector<std::pair<int16_t, int64_t>>{{5, 1}, {7, 3}, {6, 0}, {8, 2}}));
  // Staging is cleared by the press itself; the test delivers no answer in between.
  for (int box = 0; box < 4; ++box) EXPECT_EQ(heart->getStaged(box), 0);
  ASSERT_TRUE(ui.pressButton(heart, HeartMethodUI::CONFIRM_TAG));
  // The count covers the requests since the link opened, so 1 means the second confirm added none.
  EXPECT_EQ(settled<ReqAllocationAttMessage>(link).size(), 1u);
}

TEST_F(HeartMethodUITest, EatingKirinFruitNeedsTheFruitAndRoomUnderTheCap) {
  // The cap is 100. 91 + 10 = 101 is refused although 20 are held, while 90 + 10 and 99 + 1 land
  // exactly on it and pass.
  const struct {
    int32_t held;
    int64_t eaten;
    int tag;
    const char* tip;
  } cases[] = {
      {9, 0, HeartMethodUI::EAT_TEN_TAG, "道具数量不足!"}, {20, 91, HeartMethodUI::EAT_TEN_TAG, "超出使用上限"},
      {10, 90, HeartMethodUI::EAT_TEN_TAG, nullptr},      {1, 99, HeartMethodUI::EAT_ONE_TAG, nullptr},
      {0, 0, HeartMethodUI::EAT_ONE_TAG, "道具数量不足!"}, {5, 100, HeartMethodUI::EAT_ONE_TAG, "超出使用上限"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.held) + "/" + std::to_string(c.eaten) + "/" + std::to_string(c.tag));
    testing_support::CapturedLink link;
    ASSERT_TRUE(link.connected());
    // Fruit held for the previous case must not count towards this one.
    PropsManager::Reset();
    if (c.held > 0) hold(7700, HeartMethodUI::KIRIN_FRUIT, c.held);
    HeartMethodUI* heart = page({{70, c.eaten}, {71, 100}, {69, 2}});
    ASSERT_NE(heart, nullptr);
    ASSERT_TRUE(plus(heart, 0));
    ASSERT_TRUE(ui.pressButton(heart, c.tag));
    // The eat button drops the staged point in refused cases too.
    EXPECT_EQ(heart->getStaged(0), 0);
    const auto sent = settled<ReqUseGoodsMessage>(link);
    if (c.tip != nullptr) {
      EXPECT_TRUE(tipShown(c.tip));
      EXPECT_TRUE(sent.empty());
    } else {
      ASSERT_EQ(sent.size(), 1u);
      // The request names the held object, 7700, not the fruit's config id.
      EXPECT_EQ(sent[0]->itemId, 7700);
      EXPECT_EQ(sent[0]->count, 0);
      // The count stays 0 for both buttons; option alone tells one fruit (1) from ten (0).
      EXPECT_EQ(sent[0]->option, c.tag == HeartMethodUI::EAT_ONE_TAG ? 1 : 0);
      EXPECT_EQ(sent[0]->oneKey, 0);
    }
    EXPECT_TRUE(UiHarness::showsText(heart, "拥有数量：" + std::to_string(c.held)));
    EXPECT_TRUE(UiHarness::showsText(heart, "角色已经食用麒麟果数量：" + std::to_string(c.eaten)));
    switchScene();
  }
}

}  // namespace
