/*
 * Works out how many more pills a player may take and what pressing a pill's dialog does with that
 * answer. Some cases ask PillUseLimits directly; the others put a stack in the store, run
 * PropActions on it, press dialog buttons by tag, and read the captured requests, tips and popups.
 * Counters are set before the tap, so that the dialog's text and the decision both see them.
 * Requests add up over a case, so later expectations are running totals.
 */
#include <gtest/gtest.h>

#include "PropsScreensSupport.h"
#include "character/DanMedicinePropUI.h"
#include "inventory/model/PillUseLimits.h"
#include "inventory/PropActions.h"
#include "uikit/MessageUI.h"

namespace {

using props_screens_test::PropsScreenTest;
using testing_support::UiHarness;

constexpr int64_t kStack = 5151;

class PillUseLimitsTest : public PropsScreenTest {
 protected:
  void SetUp() override {
    PropsScreenTest::SetUp();
    // Player defaults to VIP 1, so this 3 is the allowance behind the expected 13 shown (3 + 10)
    // and 3 left when a group pill has no counter.
    setVipMedicine(1, 3);
  }
  // Reuses one stack id: a second tap turns the held stack into the new pill instead of adding
  // another. refreshed is not reset here, so it counts over the whole case.
  void tap(int configId, bool active = true) {
    giveStack(kStack, configId, 5);
    PropActions::Page page;
    page.refresh = [this] { ++refreshed; };
    page.active = [active] { return active; };
    PropActions::run(kStack, page);
    engine.advance(0.15);
  }
  // An absent pill and a pill with 0 are different: absent falls back to the allowance, 0 means
  // used up.
  static Player withUses(std::vector<std::pair<int32_t, int8_t>> uses) {
    Player p;
    p.uses = std::move(uses);
    return p;
  }
  int refreshed = 0;
};

TEST_F(PillUseLimitsTest, TheDailyCountShownAndTheCountUsed) {
  const struct {
    int configId;
    std::vector<std::pair<int32_t, int8_t>> uses;
    int64_t shown, left;
  } cases[] = {
      {20011, {}, 13, 3},                    // the group without counters: "medicine" + 10 shown, "medicine" used
      {20012, {{20011, 5}}, 5, 3},           // another group pill's counter is shown, the own one is used
      {20012, {{20011, 5}, {20012, 0}}, 5, 0},
      {20003, {}, 3, 3},
      {20003, {{20003, 2}}, 2, 2},
  };
  for (const auto& c : cases) {
    givePlayer(withUses(c.uses));
    const PillUseLimits::Uses uses = PillUseLimits::uses(PillUseLimits::DAILY_PILL, c.configId);
    EXPECT_EQ(uses.shown, c.shown) << c.configId;
    EXPECT_EQ(uses.left, c.left) << c.configId;
  }
  givePlayer(withUses({}));
  // With no counter the allowance is number1 of the pill's row, 6; the counter of 0 below is taken
  // as it is and not replaced by that default.
  EXPECT_EQ(PillUseLimits::uses(PillUseLimits::ATTRIBUTE_PILL, 24001).left, 6);
  givePlayer(withUses({{24001, 0}}));
  EXPECT_EQ(PillUseLimits::uses(PillUseLimits::ATTRIBUTE_PILL, 24001).shown, 0);
}

TEST_F(PillUseLimitsTest, TheGroupPillDialogShowsTheSharedCountAndUsesItsOwn) {
  givePlayer(withUses({}));
  tap(20011);
  ASSERT_NE(dialog(), nullptr);
  EXPECT_TRUE(UiHarness::showsText(dialog(), "说明20011，此丹药还可服用13次。"));
  pressDialog(MessageUI::OK_TAG);
  auto uses = sent<ReqUseGoodsMessage>();
  ASSERT_EQ(uses.size(), 1u);
  EXPECT_EQ(uses[0]->itemId, kStack);

  // The server's go-ahead opens the pill's own popup and redraws the page.
  deliverCode(PropActions::PILL_READY_CODE);
  engine.advance(0.15);
  auto* pill = UiHarness::findPopup<DanMedicinePropUI>();
  ASSERT_NE(pill, nullptr);
  EXPECT_EQ(refreshed, 1);
  pill->closeLayer();
  ui.settle();
  // It was a run-once handler.
  deliverCode(PropActions::PILL_READY_CODE);
  engine.advance(0.15);
  EXPECT_EQ(UiHarness::findPopup<DanMedicinePropUI>(), nullptr);
}

// A refused use leaves no handler waiting for a go-ahead that belongs to another request.
TEST_F(PillUseLimitsTest, ARefusedGroupPillWaitsForNoGoAhead) {
  // The text takes 20011's 5 while the decision takes 20012's own 0, so the dialog offers five
  // uses and the press is still refused.
  givePlayer(withUses({{20011, 5}, {20012, 0}}));
  tap(20012);
  EXPECT_TRUE(UiHarness::showsText(dialog(), "说明20012，此丹药还可服用5次。"));
  pressDialog(MessageUI::OK_TAG);
  EXPECT_TRUE(tipShown("丹药使用次数不足"));
  EXPECT_TRUE(sent<ReqUseGoodsMessage>().empty());
  deliverCode(PropActions::PILL_READY_CODE);
  engine.advance(0.15);
  EXPECT_EQ(UiHarness::findPopup<DanMedicinePropUI>(), nullptr);
  EXPECT_EQ(refreshed, 0);
}

TEST_F(PillUseLimitsTest, OtherDailyPillsOpenTheirPopupAndLateOnesDoNothing) {
  givePlayer(withUses({}));
  tap(20003);
  pressDialog(MessageUI::OK_TAG);
  engine.advance(0.15);
  auto* pill = UiHarness::findPopup<DanMedicinePropUI>();
  ASSERT_NE(pill, nullptr);
  pill->closeLayer();
  ui.settle();

  tap(20020);
  ASSERT_NE(dialog(), nullptr);
  pressDialog(MessageUI::OK_TAG);
  engine.advance(0.15);
  EXPECT_EQ(UiHarness::findPopup<DanMedicinePropUI>(), nullptr);
  // Covers both taps: 20003 opened its popup without a request, and 20020 ended silently, without
  // even the refusal tip.
  EXPECT_TRUE(sent<ReqUseGoodsMessage>().empty());
  EXPECT_FALSE(tipShown("丹药使用次数不足"));
}

TEST_F(PillUseLimitsTest, AnAttributePillAtZeroIsRefusedAndItsThirdButtonDecomposes) {
  givePlayer(withUses({{24001, 0}}));
  tap(24001);
  EXPECT_TRUE(UiHarness::showsText(dialog(), "说明24001，此属性丹还可服用0次。"));
  pressDialog(MessageUI::OK_TAG);
  EXPECT_TRUE(tipShown("已达最大使用次数"));
  EXPECT_TRUE(sent<ReqUseGoodsMessage>().empty());

  tap(24001);
  pressDialog(MessageUI::OTHER_TAG);
  engine.advance(0.15);
  EXPECT_TRUE(UiHarness::showsText(dialog(), "分解后将获得道具碎片，你确定要分解吗？"));
}

TEST_F(PillUseLimitsTest, AQiPillAsksOnlyWhenTheDantianOverflows) {
  // 104 = 3 picks row 3 of the dantian table, whose maxair is 100. At 5 a pill, two pills give 90
  // + 10 = 100, which still fits; three give 105 and raise the question.
  Player p;
  p.attributes = {{103, 90}, {104, 3}};  // 90 held of 100
  givePlayer(p);
  tap(22022);
  EXPECT_TRUE(UiHarness::showsText(dialog(), "凝气丹"));
  ASSERT_TRUE(typeNumber("2"));
  pressDialog(MessageUI::CANCEL_TAG);  // "使用"
  auto straight = sent<ReqUseGoodsMessage>();
  ASSERT_EQ(straight.size(), 1u);
  EXPECT_EQ(straight[0]->count, 2);
  EXPECT_EQ(dialog(), nullptr);

  tap(22022);
  ASSERT_TRUE(typeNumber("3"));
  pressDialog(MessageUI::CANCEL_TAG);
  engine.advance(0.15);
  ASSERT_NE(dialog(), nullptr);
  EXPECT_TRUE(UiHarness::showsText(dialog(), "你的丹田无法容纳如此多的真气，超出的真气将会消散，确定使用吗？"));
  EXPECT_EQ(sent<ReqUseGoodsMessage>().size(), 1u);
  ASSERT_TRUE(typeNumber("3"));
  // OK confirms the use in this question, while in the first dialog the same tag sells.
  pressDialog(MessageUI::OK_TAG);
  auto confirmed = sent<ReqUseGoodsMessage>();
  ASSERT_EQ(confirmed.size(), 2u);
  EXPECT_EQ(confirmed[1]->count, 3);

  // "出售" sells the number typed.
  tap(22022);
  ASSERT_TRUE(typeNumber("4"));
  pressDialog(MessageUI::OK_TAG);
  auto sold = sent<ReqSalePropMessage>();
  ASSERT_EQ(sold.size(), 1u);
  EXPECT_EQ(sold[0]->count, 4);
}

// Reaching the limit exactly is no overflow: 90 + 5 x 2 = 100. The large sum is 5,000,000,000,
// which in 32 bits would wrap to 705,032,704 and look as if it fitted under 2,100,000,000.
TEST_F(PillUseLimitsTest, TheQiSumDoesNotWrap) {
  EXPECT_FALSE(PillUseLimits::overflows(90, 100, 5, 2));
  EXPECT_TRUE(PillUseLimits::overflows(90, 100, 5, 3));
  // 2,000,000,000 + 1000 x 3,000,000 passes 2^31.
  EXPECT_TRUE(PillUseLimits::overflows(2000000000, 2100000000, 3000000, 1000));
}

}  // namespace
