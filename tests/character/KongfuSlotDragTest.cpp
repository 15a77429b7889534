/*
 * Follows a finger on the kung-fu pages from press to release and checks the request, popup or
 * redraw that comes of it. A press on a learned icon that isn't worn puts a copy on the running
 * scene, moving tints the slot under the copy, and the release decides between wearing, taking
 * off, a tap and nothing. Wear and discharge go out over a captured link, and the tests then
 * deliver the answer themselves, which updates the store first and the page after it. The kung-fu
 * list has to be delivered before a drag, since an unlearned icon makes no copy.
 */
#include <gtest/gtest.h>

#include "KongfuTestSupport.h"
#include "character/KongfuUpgradeUI.h"
#include "character/MartialKongUI.h"
#include "character/RiversKongStudyUI.h"
#include "character/RiversKongUI.h"
#include "character/UsedSkillSprite.h"
#include "net/MessageHandleManager.h"
#include "platform/labels/Label.h"
#include "protocol/ChatMessages.h"
#include "uikit/SkillSprite.h"
#include "uikit/WaitProgress.h"

namespace {

using kungfu_test::KongfuTest;
using platform::Vec2;

// Slots 0 to 2 are open at level 20 (1, 10, 20, 30); the drag copy floats 20 points above the
// finger.
class KongfuSlotDragTest : public KongfuTest {
 protected:
  void SetUp() override {
    // The base has to run first: it creates the tables and stores that the level is checked
    // against.
    KongfuTest::SetUp();
    setLevel(20);
  }
  MartialKongUI* martial() {
    KongfuScene* scene = enterKongfu();
    return dynamic_cast<MartialKongUI*>(scene->getCurrentPage());
  }
  static Vec2 slotAt(KongfuTabLayer* page, size_t i) { return worldOf(page->getSlots().at(i)); }
  // The tint is put on the frame, which is the parent of the slot sprite.
  static platform::Node* frameOf(KongfuTabLayer* page, size_t i) { return page->getSlots().at(i)->getParent(); }
  // The spinner object can exist while it hangs nowhere, so having a parent is what counts as
  // shown.
  static bool spinnerShown() { return WaitProgress::getInstance() != nullptr && WaitProgress::getInstance()->getParent() != nullptr; }
  // The copy is a child of the scene and not of the page, so looking under the page would miss it.
  static platform::Node* copyOnScene() { return running()->getChildByTag(KongfuTabLayer::DRAG_TAG); }
};

TEST_F(KongfuSlotDragTest, ADragFromAnIconToAFreeSlotSendsTheWearRequest) {
  testing_support::CapturedLink link;
  ASSERT_TRUE(link.connected());
  kungfuList({{101100, 0, 1}});
  MartialKongUI* page = martial();
  ASSERT_NE(page, nullptr);
  SkillSprite* icon = page->getIcon(101100);
  const Vec2 from = worldOf(icon);

  engine.press(from);
  platform::Node* copy = copyOnScene();
  ASSERT_NE(copy, nullptr) << "the copy goes on the scene";
  EXPECT_EQ(copy->getLocalZOrder(), KongfuTabLayer::DRAG_Z_ORDER);
  EXPECT_NEAR(copy->getPositionY(), from.y + 20, 0.5);
  engine.move(from + Vec2(30, -30));
  // The finger is on the slot's centre, so the copy is 20 points above it, well within the 70 that
  // count as over the slot.
  engine.move(slotAt(page, 1));
  EXPECT_EQ(page->getHoveredSlot(), 1);
  EXPECT_EQ(frameOf(page, 1)->getColor(), KongfuTabLayer::HOVER_COLOR);
  engine.release();

  const auto wear = requests<ReqWearKungfuMessage>(link);
  ASSERT_EQ(wear.size(), 1u);
  // Requests carry the grid id from the list answer, not the slot index: slot 1 is 501 + 1 = 502.
  EXPECT_EQ(wear[0]->gridId, kMartialGrid + 1);
  EXPECT_EQ(wear[0]->kungfuId, 101100);
  EXPECT_EQ(wear[0]->category, 1);
  // On release the frame gets its own colour back, while the slot's order label takes the changed
  // colour before an answer has come.
  EXPECT_EQ(frameOf(page, 1)->getColor(), MartialKongUI::FRAME_COLOR);
  EXPECT_EQ(page->getOrderLabel(1)->getTextColor(), platform::Color4B(KongfuTabLayer::CHANGED_COLOR, 255));
  engine.advance(0.5);
  EXPECT_EQ(copyOnScene(), nullptr) << "the copy fades out and goes";

  // The answer: the store takes it first, then the page redraws.
  upGrid(kMartialGrid + 1, 101100);
  EXPECT_EQ(page->getSlots().at(1)->getSkillID(), 101100);
  EXPECT_EQ(page->getStateLabel(1)->getString(), "罗汉拳");
  EXPECT_TRUE(page->getIcon(101100)->m_IsUsed);
}

TEST_F(KongfuSlotDragTest, ADragFromASlotToNothingTakesTheKungfuOff) {
  testing_support::CapturedLink link;
  ASSERT_TRUE(link.connected());
  kungfuList({{101109, 0, 1}}, {101109, 0, 0, 0});
  MartialKongUI* page = martial();
  ASSERT_NE(page, nullptr);
  // In UTF-8 级 takes three bytes, so the ending 10级 is five bytes and 1级 is four. Cutting four
  // here would leave the digit 1 behind the name.
  EXPECT_EQ(page->getStateLabel(0)->getString(), "罗汉拳") << "level 10 loses five bytes";
  EXPECT_EQ(page->getSectLabel(101100)->getString(), "罗汉拳10级");

  // The point is away from the slots, and letting go there is what takes a kung-fu off.
  engine.drag(slotAt(page, 0), Vec2(600, 900));
  const auto off = requests<ReqDischargeKungfuMessage>(link);
  ASSERT_EQ(off.size(), 1u);
  EXPECT_EQ(off[0]->gridId, kMartialGrid);
  EXPECT_TRUE(requests<ReqWearKungfuMessage>(link).empty());
  // The slot is emptied as soon as the request is sent and the spinner stays up for the answer.
  // The label is checked after the grid answer, where 0 means nothing worn.
  EXPECT_EQ(page->getSlots().at(0)->getSkillID(), 0);
  EXPECT_TRUE(spinnerShown());
  upGrid(kMartialGrid, 0);
  EXPECT_EQ(page->getStateLabel(0)->getString(), "未放置");
}

TEST_F(KongfuSlotDragTest, ATapOpensTheUpgradePopupEvenOnAWornIcon) {
  kungfuList({{101100, 0, 1}, {101200, 0, 1}}, {101200, 0, 0, 0});
  MartialKongUI* page = martial();
  ASSERT_NE(page, nullptr);
  // Nine points of travel is still a tap; the copy goes at once.
  const Vec2 from = worldOf(page->getIcon(101100));
  engine.press(from);
  engine.move(from + Vec2(9, 0));
  engine.release();
  // After a tap the copy is gone without the half second of fading that follows a drag.
  EXPECT_EQ(copyOnScene(), nullptr);
  auto* popup = ui.findPopup<KongfuUpgradeUI>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->getMode(), KongfuUpgradeUI::MODE_UPGRADE);
  EXPECT_EQ(popup->getKungfuId(), 101100);
  // The first popup has to be gone before the second tap, or findPopup() could return it again.
  ui.pressClose(popup);
  ui.settle();

  // A worn icon makes no copy but a tap still opens its popup.
  SkillSprite* worn = page->getIcon(101200);
  ASSERT_TRUE(worn->m_IsUsed);
  engine.press(worldOf(worn));
  EXPECT_EQ(copyOnScene(), nullptr);
  engine.release();
  ASSERT_NE(ui.findPopup<KongfuUpgradeUI>(), nullptr);
  EXPECT_EQ(ui.findPopup<KongfuUpgradeUI>()->getKungfuId(), 101200);
}

TEST_F(KongfuSlotDragTest, TheHoverTintFollowsTheCopyWithin70Points) {
  testing_support::CapturedLink link;
  ASSERT_TRUE(link.connected());
  kungfuList({{101100, 0, 1}});
  MartialKongUI* page = martial();
  ASSERT_NE(page, nullptr);
  const Vec2 from = worldOf(page->getIcon(101100));
  // The copy floats 20 above the finger, so a finger 20 below a slot puts it on the centre and dx
  // alone is the distance.
  const Vec2 finger(0, -20);  // puts the copy on the point
  struct Case {
    float dx;
    int hovered;
  };
  engine.press(from);
  // 69 is inside and 71 outside. Going on to -69 shows that the tint comes back after being
  // cleared and that the range holds on both sides.
  for (const Case c : {Case{69, 2}, Case{71, -1}, Case{-69, 2}}) {
    SCOPED_TRACE(c.dx);
    engine.move(slotAt(page, 2) + finger + Vec2(c.dx, 0));
    EXPECT_EQ(page->getHoveredSlot(), c.hovered);
    EXPECT_EQ(frameOf(page, 2)->getColor(), c.hovered == 2 ? KongfuTabLayer::HOVER_COLOR : MartialKongUI::FRAME_COLOR);
  }
  // Over two slots in turn: only the one under the copy is tinted.
  engine.move(slotAt(page, 1) + finger);
  EXPECT_EQ(page->getHoveredSlot(), 1);
  EXPECT_EQ(frameOf(page, 2)->getColor(), MartialKongUI::FRAME_COLOR);
  // A locked slot (level 30) counts as nothing.
  engine.move(slotAt(page, 3) + finger);
  EXPECT_EQ(page->getHoveredSlot(), -1);
  EXPECT_EQ(frameOf(page, 3)->getColor(), MartialKongUI::FRAME_COLOR);
  engine.release();
  // The finger was let go over the locked slot 3, and that sends no wear request.
  EXPECT_TRUE(requests<ReqWearKungfuMessage>(link).empty());
  EXPECT_EQ(page->getStateLabel(3)->getString(), "30级开放");
}

TEST_F(KongfuSlotDragTest, IconsStillToStudyOrFarFromTheFingerMakeNoCopy) {
  kungfuList({{101100, 0, 1}});
  MartialKongUI* page = martial();
  ASSERT_NE(page, nullptr);
  engine.press(worldOf(page->getIcon(101200)));  // not learned
  EXPECT_EQ(copyOnScene(), nullptr);
  engine.release();
  // 46.5 points to the side is just too far out for the icon to take the press.
  engine.press(worldOf(page->getIcon(101100)) + Vec2(46.5f, 0));  // the icon space is scaled by s, a hair above 1
  EXPECT_EQ(copyOnScene(), nullptr);
  engine.release();
  EXPECT_EQ(ui.findPopup<KongfuUpgradeUI>(), nullptr);
}

TEST_F(KongfuSlotDragTest, ACopyLeftMidDragGoesWithItsPage) {
  kungfuList({{101100, 0, 1}});
  MartialKongUI* page = martial();
  ASSERT_NE(page, nullptr);
  const Vec2 from = worldOf(page->getIcon(101100));
  engine.press(from);
  engine.move(from + Vec2(40, 40));
  ASSERT_NE(copyOnScene(), nullptr);
  auto* scene = dynamic_cast<KongfuScene*>(running());
  scene->SetTabIndex(1);
  // The copy hangs on the scene, so it wouldn't go with the page by itself; leaving the page has
  // to remove it.
  EXPECT_EQ(copyOnScene(), nullptr);
  // The rest of the gesture arrives after its page has left. There is nothing to compare: it must
  // simply run through without touching that page.
  engine.move(from + Vec2(80, 80));
  engine.release();
}

TEST_F(KongfuSlotDragTest, AKungfuReplacedWhileTheFingerIsDownIsNotWorn) {
  testing_support::CapturedLink link;
  ASSERT_TRUE(link.connected());
  kungfuList({{101100, 0, 1}});
  MartialKongUI* page = martial();
  ASSERT_NE(page, nullptr);
  const Vec2 from = worldOf(page->getIcon(101100));
  engine.press(from);
  engine.move(from + Vec2(30, -30));
  // A level-up replaces the record; nothing redraws the page meanwhile.
  upKungfu(101101, 0, 1);
  engine.move(slotAt(page, 0));
  engine.release();
  EXPECT_TRUE(requests<ReqWearKungfuMessage>(link).empty());
}

TEST_F(KongfuSlotDragTest, TheJianghuPageWaitsWithTheSpinnerAndForgetsItsAnswerWhenItLeaves) {
  testing_support::CapturedLink link;
  ASSERT_TRUE(link.connected());
  // Both are of kind 2, jianghu, and neither is worn, so both icons can be dragged.
  kungfuList({{120100, 0, 2}, {120300, 0, 2}});
  KongfuScene* scene = enterKongfu();
  scene->SetTabIndex(1);
  auto* page = dynamic_cast<RiversKongUI*>(scene->getCurrentPage());
  ASSERT_NE(page, nullptr);
  // Level 20 opens passive slots 0 and 1 (5, 15, 25, 35).
  EXPECT_EQ(page->getStateLabel(1)->getString(), "未放置");
  EXPECT_EQ(page->getStateLabel(2)->getString(), "25级开启");
  // The finger ends 20 below the slot so that the copy lands on its centre.
  engine.drag(worldOf(page->getIcon(120100)), slotAt(page, 1) + Vec2(0, -20));
  const auto wear = requests<ReqWearKungfuMessage>(link);
  ASSERT_EQ(wear.size(), 1u);
  // Jianghu slots have their own grid ids: slot 1 is 601 + 1 = 602. The category goes along as 2,
  // where the sect page sends 1.
  EXPECT_EQ(wear[0]->gridId, kRiversGrid + 1);
  EXPECT_EQ(wear[0]->category, 2);
  ASSERT_TRUE(spinnerShown());
  upGrid(kRiversGrid + 1, 120100);
  EXPECT_FALSE(spinnerShown()) << "the answer closes the spinner";
  EXPECT_EQ(page->getStateLabel(1)->getString(), "刀法");

  // A refused wear ends the spinner and leaves the slot as the store has it.
  engine.drag(worldOf(page->getIcon(120300)), slotAt(page, 0) + Vec2(0, -20));
  // requests() returns what was sent since the link opened, so the second wear makes two and the
  // third makes three.
  ASSERT_EQ(requests<ReqWearKungfuMessage>(link).size(), 2u);
  ASSERT_TRUE(spinnerShown());
  auto refusal = std::make_unique<ResMsgCodeMessage>();
  refusal->code = 1002;
  // The refusal carries no grid, so the page can't learn the slot's content from it and shows what
  // the store still has: nothing.
  MessageHandleManager::getInstance()->recv(std::move(refusal));
  EXPECT_FALSE(spinnerShown());
  EXPECT_EQ(page->getStateLabel(0)->getString(), "未放置");

  // A third wear, then the page leaves before the answer: it takes its wait and the spinner along.
  engine.drag(worldOf(page->getIcon(120300)), slotAt(page, 0) + Vec2(0, -20));
  ASSERT_EQ(requests<ReqWearKungfuMessage>(link).size(), 3u);
  scene->SetTabIndex(0);
  EXPECT_FALSE(spinnerShown());
  // The late answer finds no page waiting. It must pass without reaching the one that left, which
  // is why no expectation follows.
  upGrid(kRiversGrid, 120300);
}

TEST_F(KongfuSlotDragTest, JianghuTapsOpenStudyForUnlearnedAndUpgradeForLearned) {
  kungfuList({{120100, 0, 2}});
  KongfuScene* scene = enterKongfu();
  scene->SetTabIndex(1);
  auto* page = dynamic_cast<RiversKongUI*>(scene->getCurrentPage());
  ASSERT_NE(page, nullptr);
  // 120300 isn't in the learned list, so its tap leads to the study popup, while the learned
  // 120100 leads to the upgrade popup.
  EXPECT_TRUE(page->getIcon(120300)->getNeedStudy());
  engine.tap(worldOf(page->getIcon(120300)));
  auto* study = ui.findPopup<RiversKongStudyUI>();
  ASSERT_NE(study, nullptr);
  EXPECT_EQ(study->getKungfuId(), 120300);
  // Closed and settled first, so that the popup doesn't lie over the icon tapped next.
  ui.pressClose(study);
  ui.settle();
  engine.tap(worldOf(page->getIcon(120100)));
  ASSERT_NE(ui.findPopup<KongfuUpgradeUI>(), nullptr);
}

// Drives the slot sprite by itself, with no page or scene entered; the fixture supplies the tables
// and stores.
class UsedSkillSpriteTest : public KongfuTest {};

TEST_F(UsedSkillSpriteTest, ANewLevelKeepsThePictureAnotherKungfuReplacesIt) {
  UsedSkillSprite* slot = UsedSkillSprite::create(0, 0);
  // The sprite is given no parent to hold it, so the test keeps its own reference and gives it
  // back at the end.
  slot->retain();
  EXPECT_EQ(slot->getIcon(), nullptr);
  slot->setSkillID(101100);
  platform::Sprite* first = slot->getIcon();
  // 101100 and 101101 are two levels of one kung-fu, so the same picture object must stay. 101200
  // is another kung-fu and needs a new one.
  slot->setSkillID(101101);
  EXPECT_EQ(slot->getIcon(), first);
  slot->setSkillID(101200);
  EXPECT_NE(slot->getIcon(), first);
  // 0 stands for an empty slot and removes the picture along with the id.
  slot->setSkillID(0);
  EXPECT_EQ(slot->getIcon(), nullptr);
  EXPECT_EQ(slot->getSkillID(), 0);
  slot->release();
}

}  // namespace
