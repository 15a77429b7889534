/*
 * Tests the popup that shows the bonus earned by worn gems (kind 1) or by meridians (kind 2), and
 * for gems also the pieces that hold the player back. Gem tests deliver worn pieces to
 * EquipManager, clone them into the popup and compare its level and holdbacks. Meridian tests
 * write reward rows into the GlobalData tables, then either pass another player's rank as the
 * value or set the player's own through SkillManager. They also follow the raise button into
 * MeridianUpUI and back.
 */
#include <gtest/gtest.h>

#include "PropsScreensSupport.h"
#include "character/MeridianUpUI.h"
#include "character/model/SkillManager.h"
#include "inventory/GemAndThroughUI.h"
#include "protocol/MeridianMessages.h"

namespace {

using inventory_test::equip;
using inventory_test::slotRow;
using props_screens_test::PropsScreenTest;
using testing_support::UiHarness;
using Holdback = GemAndThroughUI::Holdback;

class GemAndThroughUITest : public PropsScreenTest {
 protected:
  // Worn pieces at positions 1.. with these gems each.
  void wearWith(const std::vector<std::vector<int32_t>>& gems) {
    std::vector<std::unique_ptr<EquipInfo>> worn;
    for (size_t i = 0; i < gems.size(); ++i) {
      // Index i becomes piece 100 + i at position i + 1, so gems[2] is piece 102 at position 3.
      // The ids expected in the tests rest on this.
      auto piece = equip(100 + static_cast<int64_t>(i), slotRow(static_cast<int>(i) + 1));
      for (int32_t gem : gems[i]) {
        auto hole = std::make_unique<HoleInfo>();
        hole->gemPropId = gem;
        piece->holes.push_back(std::move(hole));
      }
      worn.push_back(std::move(piece));
    }
    deliverWorn(std::move(worn));
  }
  static std::vector<std::unique_ptr<EquipInfo>> wornCopies() {
    std::vector<std::unique_ptr<EquipInfo>> out;
    // The popup takes its pieces by unique_ptr while the store keeps its own, so each worn record
    // is cloned.
    for (EquipInfo* piece : EquipManager::getEquipInfos(nullptr, 1)) out.push_back(piece->clone());
    return out;
  }
  GemAndThroughUI* open(int kind, bool other = false, int value = 0) { return ui.open(GemAndThroughUI::create(kind, wornCopies(), other, value)); }
  // Turns a holdback into one number: the piece's id, or the negated position when pieceId is 0
  // because nothing is worn there. An empty position 9 becomes -9.
  static std::vector<int64_t> ids(const std::vector<Holdback>& list) {
    std::vector<int64_t> out;
    for (const Holdback& h : list) out.push_back(h.pieceId != 0 ? h.pieceId : -h.position);
    return out;
  }
};

// Gem 10041 is of level 4, 10031 of level 3 (id / 10 mod 100).
const std::vector<int32_t> kFour = {10041, 10042, 10043, 10044};

TEST_F(GemAndThroughUITest, EightPiecesWornListTheMissingRing) {
  // Positions 1 to 8 are filled with four level 4 gems each, so the empty ninth alone keeps the
  // level at 0.
  wearWith(std::vector<std::vector<int32_t>>(8, kFour));
  GemAndThroughUI* popup = open(1);
  EXPECT_EQ(popup->getLevel(), 0);
  EXPECT_EQ(ids(popup->getHoldbacks()), (std::vector<int64_t>{-9}));
  EXPECT_EQ(GemAndThroughUI::positionCaption(9), "txtRing.png");
  EXPECT_TRUE(UiHarness::showsText(popup, "未装备"));
  EXPECT_TRUE(UiHarness::showsText(popup, "以下装备不满足条件："));
}

TEST_F(GemAndThroughUITest, NinePiecesListThoseShortOfFourGems) {
  std::vector<std::vector<int32_t>> gems(9, kFour);
  gems[2].pop_back();                  // 3 gems
  gems[4] = {10041, 10042};            // 2 gems
  wearWith(gems);
  GemAndThroughUI* popup = open(1);
  // Seven pieces with four level 4 gems earn nothing while two others hold fewer than four.
  EXPECT_EQ(popup->getLevel(), 0);
  EXPECT_EQ(ids(popup->getHoldbacks()), (std::vector<int64_t>{102, 104}));
}

TEST_F(GemAndThroughUITest, AReachedLevelListsAtMostThreePiecesHoldingItsGems) {
  std::vector<std::vector<int32_t>> gems(9, kFour);
  // One level 3 gem in a piece pulls the whole set down to 3. Pieces 101, 104, 106 and 108 all
  // qualify for the list, and the limit of three drops 108.
  for (size_t piece : {1u, 4u, 6u, 8u}) gems[piece][0] = 10031;
  wearWith(gems);
  GemAndThroughUI* popup = open(1);
  EXPECT_EQ(popup->getLevel(), 3);
  EXPECT_EQ(ids(popup->getHoldbacks()), (std::vector<int64_t>{101, 104, 106}));
}

TEST_F(GemAndThroughUITest, TheHighestLevelAndAnotherPlayerShowNothingBelow) {
  const std::vector<int32_t> top = {10121, 10122, 10123, 10124};  // level 12, above the highest (10)
  wearWith(std::vector<std::vector<int32_t>>(9, top));
  GemAndThroughUI* popup = open(1);
  // The level is reported as the gems give it, 10121 / 10 mod 100 = 12, and is not cut to 10. With
  // no higher level to reach, the list and its heading are left out.
  EXPECT_EQ(popup->getLevel(), 12);
  EXPECT_TRUE(popup->getHoldbacks().empty());
  EXPECT_FALSE(UiHarness::showsText(popup, "以下装备不满足条件："));
  popup->closeLayer();
  ui.settle();

  // For the player's own popup these eight pieces list the missing ring, as in the first test. For
  // another player neither the list nor its heading appears.
  wearWith(std::vector<std::vector<int32_t>>(8, kFour));
  GemAndThroughUI* other = open(1, true, 1);
  EXPECT_TRUE(other->getHoldbacks().empty());
  EXPECT_FALSE(UiHarness::showsText(other, "以下装备不满足条件："));
}

TEST_F(GemAndThroughUITest, TheMeridianBonusReadsTheRowAboveOneHundred) {
  GlobalData* data = GlobalData::getInstance();
  // Rank 5 reads row 100 + 5 = 105. The # separates the parts of the reward and is shown as a line
  // break.
  setColumn(data->m_GemAndMeridiansConfig, "105", "reword_1", "攻击+50#防御+30");
  setColumn(data->m_GemAndMeridiansConfig, "105", "describtion_1", "经脉全部达到5级");
  GemAndThroughUI* other = open(2, true, 5);
  EXPECT_EQ(other->getLevel(), 5);
  EXPECT_TRUE(UiHarness::showsText(other, "攻击+50\n防御+30"));
  EXPECT_TRUE(UiHarness::showsText(other, "经脉全部达到5级"));
  auto* raise = dynamic_cast<platform::ControlButton*>(testing_support::findByTag(other, GemAndThroughUI::RAISE_TAG));
  ASSERT_NE(raise, nullptr);
  // For another player the button exists but is hidden, so finding it and checking its visibility
  // are separate steps.
  EXPECT_FALSE(raise->isVisible());
  other->closeLayer();
  ui.settle();

  GemAndThroughUI* own = open(2);
  raise = dynamic_cast<platform::ControlButton*>(testing_support::findByTag(own, GemAndThroughUI::RAISE_TAG));
  ASSERT_NE(raise, nullptr);
  EXPECT_TRUE(raise->isVisible());
  ASSERT_TRUE(ui.pressButton(own, GemAndThroughUI::RAISE_TAG));
  EXPECT_NE(UiHarness::findPopup<MeridianUpUI>(), nullptr) << "the meridian rank-up opens";
}

// The rank-up popup reports a change only when it closes; the bonus follows the meridians then.
TEST_F(GemAndThroughUITest, TheMeridianBonusIsReadAgainWhenTheRankUpClosesWithAChange) {
  GlobalData* data = GlobalData::getInstance();
  // Each row's reward carries its own number, so the text on screen tells which row was read.
  for (const char* row : {"105", "106", "107"}) setColumn(data->m_GemAndMeridiansConfig, row, "reword_1", std::string("行") + row);
  // Gives all four meridians the same grade and passes the message straight to SkillManager, so
  // the model changes without a button press or a request.
  auto rankAll = [](int8_t rank) {
    ResJingMaiInfoMessage message;
    for (int8_t type = 1; type <= 4; ++type) {
      auto bean = std::make_unique<JingMaiDetailBean>();
      bean->meridian = type;
      bean->level = 1;
      bean->grade = rank;
      message.meridians.push_back(std::move(bean));
    }
    SkillManager::ProcessMsgData(&message);
  };
  rankAll(5);
  GemAndThroughUI* own = open(2);
  EXPECT_TRUE(UiHarness::showsText(own, "行105"));
  // The first step raises the rank to 6 but closes without a reported change, so row 105 must
  // stay. The second reaches 7 with a change and goes straight from 105 to 107.
  const struct {
    int8_t rankAfter;
    bool changed;
    const char* shown;
  } steps[] = {{6, false, "行105"}, {7, true, "行107"}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.shown);
    // On the second pass the raise button may still be on its pause from the first press, so that
    // has to run out before it is pressed again.
    engine.advance(GemAndThroughUI::BUTTON_PAUSE + 0.1);
    ASSERT_TRUE(ui.pressButton(own, GemAndThroughUI::RAISE_TAG));
    engine.advance(0.15);
    auto* raise = UiHarness::findPopup<MeridianUpUI>();
    ASSERT_NE(raise, nullptr);
    rankAll(step.rankAfter);
    // Success code 60 is what makes MeridianUpUI report a change on closing; the new ranks alone
    // do not.
    if (step.changed) deliverSuccess(60);
    raise->closeLayer();
    ui.settle();
    EXPECT_TRUE(UiHarness::showsText(own, step.shown));
  }
}

}  // namespace
