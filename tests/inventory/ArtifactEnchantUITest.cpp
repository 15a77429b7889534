/*
 * Exercises the popup that raises a piece's attack bonus by spending charms of three grades. A
 * test gives the backpack a piece and perhaps a stack of charms, opens the popup, picks a grade by
 * its tag (10, 20 or 30) and presses the enchant button. That press sends a request and starts a
 * wait, which ends with an update of the same piece or with a refusal code. An update that arrives
 * during the wait is announced as a gain, while one that arrives outside it changes the piece
 * without a tip.
 */
#include <gtest/gtest.h>

#include "WorkshopsSupport.h"
#include "inventory/ArtifactEnchantUI.h"
#include "platform/labels/Label.h"
#include "platform/nodes/ParticleSystem.h"
#include "support/NodeFinder.h"

namespace {

using testing_support::UiHarness;
using workshops_test::WorkshopTest;

class ArtifactEnchantUITest : public WorkshopTest {
 protected:
  // The row is changed after the base set-up, on top of whatever that has prepared. The value
  // matches the attribute type that state() and most tests give the piece.
  void SetUp() override {
    WorkshopTest::SetUp();
    setRow(inventory_test::slotRow(1), "type2", 22);
  }
  // The fields are filled in before the piece is handed over, since ownership moves to givePiece
  // and the popup reads them as it opens. A type and value of 0 stand for a piece without an
  // attribute.
  ArtifactEnchantUI* open(int type, int value, int enchants) {
    auto made = piece();
    made->artifactAttrType = static_cast<int8_t>(type);
    made->artifactAttrValue = value;
    made->enchantCount = enchants;
    return ui.open(ArtifactEnchantUI::create(givePiece(std::move(made))));
  }
  // Builds the piece as the server would report it after an enchanting. The id is a parameter so
  // that a test can also report a piece the popup is not showing.
  static std::unique_ptr<EquipInfo> state(int64_t id, int value, int enchants) {
    auto made = piece(id);
    made->artifactAttrType = 22;
    made->artifactAttrValue = value;
    made->enchantCount = enchants;
    return made;
  }
};

// The grade picked decides the charm sent; a charm not held is refused here, and a piece with no
// enchant left still asks: the server says no.
TEST_F(ArtifactEnchantUITest, ThePickedGradeSendsItsCharmWhenOneIsHeld) {
  const struct {
    int tag, held, enchants;
    const char* remaining;
    int sentCharm;  // 0: refused
  } cases[] = {{20, 21101, 2, "3", 21101}, {10, 21100, 5, "0", 21100}, {30, 21102, 0, "5", 21102}, {20, 21100, 1, "4", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    giveStack(950, c.held, 2);
    ArtifactEnchantUI* popup = open(22, 12, c.enchants);
    EXPECT_EQ(popup->getRemainingLabel()->getString(), c.remaining);
    const int heldGrade = c.held - ArtifactEnchantUI::FIRST_CHARM + 1;
    const char* const names[] = {"初级点化符", "中级点化符", "高级点化符"};
    EXPECT_EQ(popup->getCharmLabel(heldGrade)->getString(), std::string(names[heldGrade - 1]) + " 剩余(2)个");
    ASSERT_TRUE(press(popup, c.tag));
    EXPECT_EQ(popup->getGrade(), c.tag / 10);
    // Sent requests pile up over the cases, so each case compares with the count just before its
    // own press.
    const size_t before = sent<ReqUpArtifactAttbtMessage>().size();
    ASSERT_TRUE(press(popup, ArtifactEnchantUI::ENCHANT_TAG));
    auto requests = sent<ReqUpArtifactAttbtMessage>();
    if (c.sentCharm != 0) {
      ASSERT_EQ(requests.size(), before + 1);
      EXPECT_EQ(requests.back()->equipId, kPiece);
      EXPECT_EQ(requests.back()->charmPropId, c.sentCharm);
    } else {
      EXPECT_EQ(requests.size(), before);
      EXPECT_TRUE(tipShown("道具数量不足,点化失败"));
    }
    popup->closeLayer();
    ui.settle();
    // The next case uses stack id 950 again for a different charm, so the old stack is deleted
    // first.
    auto gone = std::make_unique<ResDelGoodsMessage>();
    gone->kind = 2;
    gone->ids = {950};
    deliver(std::move(gone));
    engine.advance(2.0);
  }
}

TEST_F(ArtifactEnchantUITest, PickingShowsTheCharmsRangeAndNoGradeOnlyRefreshes) {
  ArtifactEnchantUI* popup = open(0, 0, 0);
  EXPECT_EQ(popup->getCurrentLabel()->getString(), "无");
  EXPECT_EQ(popup->getCharmLabel(3)->getString(), "高级点化符 剩余(0)个");
  // With no grade picked the press returns before the charm check: nothing is sent, and there is
  // no shortage tip although no charm is held.
  ASSERT_TRUE(press(popup, ArtifactEnchantUI::ENCHANT_TAG));
  EXPECT_TRUE(sent<ReqUpArtifactAttbtMessage>().empty());
  EXPECT_FALSE(tipShown("道具数量不足,点化失败"));
  ASSERT_TRUE(press(popup, 30));
  EXPECT_EQ(popup->getRangeLabel()->getString(), "攻击加成:6%~10%");
}

// The gain counts from the piece's value when the popup opened, and only the own piece's answer.
TEST_F(ArtifactEnchantUITest, TheGainCountsFromTheCurrentValueOfTheOwnPiece) {
  giveStack(950, 21100, 3);
  ArtifactEnchantUI* popup = open(22, 12, 1);
  EXPECT_EQ(popup->getLastValue(), 12);
  EXPECT_EQ(popup->getCurrentLabel()->getString(), "攻击加成:12%");
  ASSERT_TRUE(press(popup, 10));
  ASSERT_TRUE(press(popup, ArtifactEnchantUI::ENCHANT_TAG));
  // Piece 777 would read as a gain of 40 - 12 = 28. It must neither raise that tip nor end the
  // wait, or the real answer after it, 15 - 12 = 3, would go unannounced.
  deliverPiece(state(777, 40, 3));
  EXPECT_FALSE(tipShown("点化成功,攻击加成提升28%"));
  deliverPiece(state(kPiece, 15, 2));
  EXPECT_TRUE(tipShown("点化成功,攻击加成提升3%"));
  EXPECT_EQ(popup->getCurrentLabel()->getString(), "攻击加成:15%");
  EXPECT_EQ(popup->getRemainingLabel()->getString(), "3");
  // No answer is awaited now: a later update of the piece says nothing.
  engine.advance(4.0);
  deliverPiece(state(kPiece, 18, 3));
  EXPECT_TRUE(UiHarness::tipTexts().empty());
}

TEST_F(ArtifactEnchantUITest, ARefusedEnchantingTakesNoLaterUpdateForItsSuccess) {
  giveStack(950, 21100, 3);
  ArtifactEnchantUI* popup = open(22, 12, 1);
  ASSERT_TRUE(press(popup, 10));
  ASSERT_TRUE(press(popup, ArtifactEnchantUI::ENCHANT_TAG));
  // The refusal code ends the wait, so the update to 15 that follows is not taken for a success.
  deliverCode(1007);
  deliverPiece(state(kPiece, 15, 1));
  EXPECT_FALSE(tipShown("点化成功,攻击加成提升3%"));
  // The next press waits again.
  ASSERT_TRUE(press(popup, ArtifactEnchantUI::ENCHANT_TAG));
  EXPECT_EQ(sent<ReqUpArtifactAttbtMessage>().size(), 2u);
  deliverPiece(state(kPiece, 18, 0));
  // The base is still the 12 the popup opened with: 18 - 12 = 6. The unannounced update to 15 did
  // not move it, or the tip would say 3%.
  EXPECT_TRUE(tipShown("点化成功,攻击加成提升6%"));
}

// Each refresh renews the glow for the piece's value instead of stacking another on it.
TEST_F(ArtifactEnchantUITest, TheGlowIsRenewedNotStacked) {
  giveStack(950, 21100, 3);
  ArtifactEnchantUI* popup = open(22, 12, 0);
  // Searches the popup afresh on each call, so it counts the glows attached at that moment.
  auto glows = [popup] { return testing_support::findAllByType<platform::ParticleSystem>(popup).size(); };
  EXPECT_EQ(glows(), 1u);  // below 30: one glow
  ASSERT_TRUE(press(popup, ArtifactEnchantUI::ENCHANT_TAG));  // no grade: only refreshes
  EXPECT_EQ(glows(), 1u);
  ASSERT_TRUE(press(popup, 10));
  ASSERT_TRUE(press(popup, ArtifactEnchantUI::ENCHANT_TAG));
  deliverPiece(state(kPiece, 31, 1));
  EXPECT_EQ(glows(), 2u);  // 30 to 44: two
}

}  // namespace
