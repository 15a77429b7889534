/*
 * Tests the popup in which a kung-fu is learned from its manual: which aptitudes are short, what
 * the status and cost lines say, and where its buttons lead. The fixture prepares level,
 * aptitudes, items and learned kung-fu through its base class, opens the popup by kung-fu id and
 * records the flag of every close. Where a request is expected, a CapturedLink is opened before
 * the press and read after it. A study that succeeds closes the popup with true, a decomposition
 * with false.
 */
#include <gtest/gtest.h>

#include "KongfuTestSupport.h"
#include "character/KongfuUpgradeUI.h"
#include "character/RiversKongStudyUI.h"
#include "inventory/SmeltScene.h"
#include "platform/engine/Director.h"
#include "platform/labels/Label.h"
#include "platform/widgets/ControlButton.h"
#include "support/NodeFinder.h"
#include "uikit/MessageUI.h"

namespace {

using kungfu_test::KongfuTest;

TEST(RiversKongStudyShortageTest, NamesEachMissingAptitudeInOrder) {
  const std::string tail = "!武学资质可以通过在[交易市场]购买丹药并使用，或在[比武切磋兑换]中购买令牌并装备。";
  // The four numbers are what the player has less what is asked, with 悟性 first, 根骨 second and 胆识
  // last. Only negative ones are named, without their sign; a surplus such as 2 is passed over.
  // With nothing missing the closing advice is left out too.
  EXPECT_EQ(RiversKongStudyUI::shortageText({0, 0, 0, 0}), "");
  EXPECT_EQ(RiversKongStudyUI::shortageText({-3, 0, 0, -5}), "注意：当前缺少3点悟性，5点胆识" + tail);
  EXPECT_EQ(RiversKongStudyUI::shortageText({2, -1, 0, 0}), "注意：当前缺少1点根骨" + tail);
}

class RiversKongStudyUITest : public KongfuTest {
 protected:
  // The defaults stand for opening from the kung-fu page, where no decompose button shows. A
  // failed open is handed back as null for the caller's ASSERT_NE to report.
  RiversKongStudyUI* openStudy(int id, bool decomposable = false, int64_t item = 0) {
    RiversKongStudyUI* popup = ui.open(RiversKongStudyUI::create(id, decomposable, item));
    if (popup != nullptr) popup->m_CloseCallback = [this](bool changed) { closes.push_back(changed); };
    return popup;
  }
  static platform::ControlButton* button(RiversKongStudyUI* popup, int tag) {
    for (auto* b : testing_support::findAllByType<platform::ControlButton>(popup)) {
      if (b->getTag() == tag) return b;
    }
    return nullptr;
  }
  // One entry per close, so comparing the whole list checks the flag and also that the popup
  // closed just once.
  std::vector<bool> closes;
};

TEST_F(RiversKongStudyUITest, MissingAptitudesAreRedAndRefuseTheStudy) {
  testing_support::CapturedLink link;
  ASSERT_TRUE(link.connected());
  // 刀法 asks 悟性 5 and 胆识 8.
  setLevel(20, {{38, 2}, {40, 3}});
  // The manual is held, so the aptitudes alone can be the reason for the refusal.
  holdItem(7001, 3101);
  RiversKongStudyUI* popup = openStudy(120100);
  ASSERT_NE(popup, nullptr);
  // 悟性 is 2 - 5 = -3 and 胆识 is 3 - 8 = -5; the two the kung-fu does not ask for stay at 0.
  EXPECT_EQ(popup->getDifferences(), (std::array<int64_t, 4>{-3, 0, 0, -5}));
  EXPECT_FALSE(popup->requirementsMet());
  EXPECT_TRUE(testing_support::UiHarness::showsText(popup, "悟性：2/5"));
  EXPECT_TRUE(testing_support::UiHarness::showsText(popup, "胆识：3/8"));
  // An aptitude that is not asked for gets no line at all, rather than a 0/0.
  EXPECT_FALSE(testing_support::UiHarness::showsText(popup, "根骨：0/0"));
  EXPECT_EQ(popup->getStatusLabel()->getTextColor(), platform::Color4B(194, 26, 26, 255));
  EXPECT_EQ(popup->getStatusLabel()->getString().rfind("注意：当前缺少3点悟性，5点胆识", 0), 0u);
  EXPECT_EQ(popup->getCostLabel()->getString(), "刀法秘籍×1");
  ui.pressButton(popup, RiversKongStudyUI::STUDY_TAG);
  EXPECT_TRUE(tipShown("条件不足，无法学习"));
  EXPECT_TRUE(requests<ReqStudyKungfuMessage>(link).empty());
}

TEST_F(RiversKongStudyUITest, MetRequirementsWithTheManualStudyAndCloseOnTheAnswer) {
  testing_support::CapturedLink link;
  ASSERT_TRUE(link.connected());
  // 5 meets the requirement of 5 exactly and 9 exceeds the 8, so both equal and greater values
  // count as met.
  setLevel(20, {{38, 5}, {40, 9}});
  holdItem(7001, 3101);
  RiversKongStudyUI* popup = openStudy(120100);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->requirementsMet());
  EXPECT_EQ(popup->getStatusLabel()->getString(), "条件满足，可以学习!");
  EXPECT_FALSE(button(popup, RiversKongStudyUI::RESOLVE_TAG)->isVisible()) << "opened from the page";
  EXPECT_EQ(button(popup, RiversKongStudyUI::STUDY_TAG)->getCurrentTitle(), "学 习");
  ui.pressButton(popup, RiversKongStudyUI::STUDY_TAG);
  const auto studies = requests<ReqStudyKungfuMessage>(link);
  ASSERT_EQ(studies.size(), 1u);
  EXPECT_EQ(studies[0]->kungfuId, 120100);
  // The learned kung-fu arriving is the answer that closes the popup; settle lets the closing
  // finish before the list is read.
  upKungfu(120100, 0, 2);
  ui.settle();
  EXPECT_EQ(closes, (std::vector<bool>{true}));
}

TEST_F(RiversKongStudyUITest, NoRequirementsButNoManualLeavesTheStatusEmptyAndTellsWhereToFindIt) {
  struct Case {
    int id;
    const char* cost;
  };
  // These ask for no aptitudes, so requirementsMet is true, but no manual is held. The status must
  // then not claim that the kung-fu can be learned, and the cost line names the source, which
  // differs by manual.
  for (const Case c : {Case{120300, "缺少《棍法秘籍》,在[比武切磋]中用声望值兑换。"}, Case{120400, "缺少《剑谱》,参加[名门挑战]或在[琅嬛福地]抽奖获得。"},
                       Case{120500, "缺少《内功秘籍》,参加[名门挑战]获得。"}}) {
    SCOPED_TRACE(c.id);
    RiversKongStudyUI* popup = openStudy(c.id);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->requirementsMet());
    EXPECT_EQ(popup->getStatusLabel()->getString(), "");
    EXPECT_EQ(popup->getCostLabel()->getString(), c.cost);
    ui.pressClose(popup);
    ui.settle();
  }
}

TEST_F(RiversKongStudyUITest, ALearnedKungfuOffersPracticeAndDetailsShowTheFirstLevel) {
  // The list holds 120101 while the popup is opened for 120100: having the kung-fu at a higher
  // level still counts as learned.
  kungfuList({{120101, 0, 2}});
  RiversKongStudyUI* popup = openStudy(120100, true, 9001);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->isLearned());
  EXPECT_EQ(button(popup, RiversKongStudyUI::STUDY_TAG)->getCurrentTitle(), "修 炼");
  EXPECT_TRUE(button(popup, RiversKongStudyUI::RESOLVE_TAG)->isVisible());
  ui.pressButton(popup, RiversKongStudyUI::DETAIL_TAG);
  engine.advance(0.15);
  auto* detail = ui.findPopup<KongfuUpgradeUI>();
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->getMode(), KongfuUpgradeUI::MODE_DETAIL);
  ASSERT_NE(detail->getRecord(), nullptr);
  // The detail window gets the first level, 120100 with no proficiency, and not the player's own
  // record 120101.
  EXPECT_EQ(detail->getRecord()->kungfuId, 120100);
  EXPECT_EQ(detail->getRecord()->proficiency, 0);
}

TEST_F(RiversKongStudyUITest, PracticeOfALearnedKungfuOpensSmeltingOnItsPracticeTabWithTheManual) {
  kungfuList({{120101, 0, 2}});
  RiversKongStudyUI* popup = openStudy(120100, true, 9001);
  ASSERT_NE(popup, nullptr);
  // The same button sends a study request while the kung-fu is unlearned; once it is learned, the
  // press leads to smelting instead.
  ui.pressButton(popup, RiversKongStudyUI::STUDY_TAG);
  engine.advance(0.2);
  // Smelting is a scene, not a popup, so it is looked up as the Director's running scene once the
  // engine has had time to switch.
  auto* smelt = dynamic_cast<SmeltScene*>(platform::Director::getInstance()->getRunningScene());
  ASSERT_NE(smelt, nullptr);
  EXPECT_EQ(smelt->getTabIndex(), 2);
  // The item id given to openStudy travels through the popup into the scene.
  EXPECT_EQ(smelt->getPropID(), 9001);
}

TEST_F(RiversKongStudyUITest, DecomposingAsksFirstThenSendsTheManual) {
  testing_support::CapturedLink link;
  ASSERT_TRUE(link.connected());
  RiversKongStudyUI* popup = openStudy(120100, true, 9001);
  ASSERT_NE(popup, nullptr);
  ui.pressButton(popup, RiversKongStudyUI::RESOLVE_TAG);
  engine.advance(0.15);
  auto* confirm = ui.findPopup<MessageUI>();
  ASSERT_NE(confirm, nullptr);
  EXPECT_TRUE(testing_support::UiHarness::showsText(confirm, "分解后将获得道具碎片,你确定要分解吗？"));
  ASSERT_TRUE(ui.pressButtonTitled(confirm, "分解"));
  // The request is read after the confirmation's own button is pressed, and it names the item,
  // 9001, not the kung-fu.
  const auto resolves = requests<ReqResolvePropMessage>(link);
  ASSERT_EQ(resolves.size(), 1u);
  EXPECT_EQ(resolves[0]->itemId, 9001);
  ui.settle();
  // Nothing was learned, so the close reports no change.
  EXPECT_EQ(closes, (std::vector<bool>{false}));
}

}  // namespace
