/*
 * Checks the page that turns an ore and raw stones into a piece of equipment, from the bare rule
 * check up to taps on the running screen. A test fills the backpack, the silver, the best stage
 * and the level, places the page, selects an ore, presses the compound button and reads the
 * captured requests. The page has one request open at a time: it stops being ready when it sends
 * and is ready again on the equipment answer or a refusal code.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "MineTestSupport.h"
#include "events/ChoiceMaterial.h"
#include "events/MineralCompoundUI.h"
#include "platform/engine/Layer.h"
#include "platform/labels/Label.h"
#include "platform/widgets/ScrollView.h"
#include "protocol/EquipMessages.h"

namespace {

using mine_test::MineTest;
using mine_test::sentOf;
using testing_support::UiHarness;

// These are backpack item ids, which name a stack. What the stack holds is told by a separate
// config id, such as 22013 for an ore and 21107 for the stones.
constexpr int64_t kOre = 9001;
constexpr int64_t kStones = 9002;

class MineralCompoundUITest : public MineTest {
 protected:
  // The tables come after the base SetUp, because they are loaded through the file roots it sets
  // and PropsManager has to be started again to pick up the new props.
  void SetUp() override {
    MineTest::SetUp();
    setOreTables();
  }
  // Puts an active page under uiScene() and runs one frame before a test touches it. Null means
  // that the page could not be created, so callers assert on the result.
  MineralCompoundUI* place() {
    MineralCompoundUI* page = MineralCompoundUI::create();
    if (page == nullptr) return nullptr;
    page->setActivited(true);
    uiScene()->addChild(page);
    engine.frame();
    return page;
  }
  // setPlayer comes first because it hands in a fresh player record, and setBestStage writes to
  // the current one.
  static void ready(int64_t stones, int64_t silver, int32_t card, int level) {
    setPlayer(level);
    item(1, kStones, 21107, static_cast<int32_t>(stones));
    setAttr(AttributeId::Silver, silver);
    setBestStage(card);
  }
};

// A holding lists stones, silver, best stage and level. The rows pass one check more at a time
// while later fields still fall short, which proves the order: {5, 9999, 0, 0} fails on silver
// although stage and level are too low as well. Exact amounts pass, and an empty text means that
// nothing is refused.
TEST_F(MineralCompoundUITest, TheChecksComeInOrderStonesSilverChapterLevel) {
  MineralCompoundUI::Recipe recipe;
  recipe.stones = 5;
  recipe.silver = 10000;
  recipe.mapCard = 1003;
  recipe.level = 30;
  const struct {
    MineralCompoundUI::Holding holding;
    const char* refusal;
  } cases[] = {
      {{4, 0, 0, 0}, "原石数量不足"},
      {{5, 9999, 0, 0}, "银两不足"},
      {{5, 10000, 1002, 0}, "请先进入白影山庄副本"},
      {{5, 10000, 1003, 29}, "等级达到30级才能合成"},
      {{5, 10000, 1003, 30}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(MineralCompoundUI::refusal(recipe, c.holding, "白影山庄"), c.refusal) << c.refusal;
}

// The recipe comes from the ore's props row: number1 asks for 5 stones, number2 for 10000 silver
// and number4 for stage 1003, whose name fills the condition line. With 3 stones held the count
// reads 3/5.
TEST_F(MineralCompoundUITest, AChosenOreShowsItsRecipeAndCompoundsOnceUntilTheAnswer) {
  item(1, kOre, 22013, 2);
  ready(3, 50000, 1003, 40);
  auto& peer = link();  // after the player's own opening requests
  MineralCompoundUI* page = place();
  ASSERT_NE(page, nullptr);
  page->SetMine(kOre);
  EXPECT_EQ(page->getNameLabel()->getString(), "黑铁矿石");
  EXPECT_EQ(page->getCountLabel()->getString(), "3/5");
  EXPECT_EQ(page->getSilverLabel()->getString(), "×10000");
  EXPECT_EQ(page->getConditionLabel()->getString(), "合成条件：需进入白影山庄副本");
  EXPECT_TRUE(page->getConditionLabel()->isVisible());

  ASSERT_TRUE(ui.pressButtonTitled(page, "合 成"));
  EXPECT_TRUE(contains(UiHarness::tipTexts(), "原石数量不足"));
  EXPECT_TRUE(sentOf<ReqCompoundAnJinMessage>(peer).empty());

  // The stones reach the needed amount while the page is open, so the next press has to count the
  // backpack anew and not rely on the 3 shown before.
  item(3, kStones, 21107, 5);
  ASSERT_TRUE(ui.pressButton(page, MineralCompoundUI::POSITION_TAG_BASE + 4));
  ASSERT_TRUE(ui.pressButtonTitled(page, "合 成"));
  ASSERT_TRUE(ui.pressButtonTitled(page, "合 成"));  // still waiting
  auto sent = sentOf<ReqCompoundAnJinMessage>(peer);
  ASSERT_EQ(sent.size(), 1u);
  // The request names the ore by its config id, not by its item id 9001.
  EXPECT_EQ(sent[0]->materialPropId, 22013);
  EXPECT_EQ(sent[0]->position, 4);
  EXPECT_FALSE(page->isReady());

  auto answer = std::make_unique<ResShowAnJEquipMessage>();
  answer->equip = std::make_unique<EquipInfo>();
  answer->equip->id = 777;
  deliver(std::move(answer));
  EXPECT_TRUE(contains(UiHarness::tipTexts(), "合成成功"));
  EXPECT_TRUE(page->isReady());
  // A success drops the selection, so the next compounding starts with a new choice of ore.
  EXPECT_EQ(page->getSelected(), 0);
  EXPECT_EQ(page->getNameLabel()->getString(), "");
}

// A refusal frees the button and keeps the ore selected, so the same press works again without a
// new choice and makes two requests in all.
TEST_F(MineralCompoundUITest, ARefusedCompoundingGivesTheButtonBackAtOnce) {
  item(1, kOre, 22013, 2);
  ready(5, 50000, 1003, 40);
  auto& peer = link();
  MineralCompoundUI* page = place();
  ASSERT_NE(page, nullptr);
  page->SetMine(kOre);
  ASSERT_TRUE(ui.pressButtonTitled(page, "合 成"));
  EXPECT_FALSE(page->isReady());
  deliverCode(1001);
  EXPECT_TRUE(page->isReady());
  ASSERT_TRUE(ui.pressButtonTitled(page, "合 成"));
  EXPECT_EQ(sentOf<ReqCompoundAnJinMessage>(peer).size(), 2u);

  // Its answer comes twice: the piece is announced once.
  for (int i = 0; i < 2; ++i) {
    auto answer = std::make_unique<ResShowAnJEquipMessage>();
    answer->equip = std::make_unique<EquipInfo>();
    answer->equip->id = 778;
    deliver(std::move(answer));
  }
  const auto tips = UiHarness::tipTexts();
  // The tips are counted because contains would also accept a second announcement.
  EXPECT_EQ(std::count(tips.begin(), tips.end(), "合成成功"), 1);
}

// Pressing 2 and then 7 moves the choice and takes the highlight off 2. A second press on 7 goes
// back to 0, which means no position.
TEST_F(MineralCompoundUITest, PositionsToggleAndWithoutAnOreNothingIsSent) {
  auto& peer = link();
  MineralCompoundUI* page = place();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(ui.pressButton(page, MineralCompoundUI::POSITION_TAG_BASE + 2));
  EXPECT_EQ(page->getPosition(), 2);
  ASSERT_TRUE(ui.pressButton(page, MineralCompoundUI::POSITION_TAG_BASE + 7));
  EXPECT_EQ(page->getPosition(), 7);
  EXPECT_EQ(page->getPositionButton(2)->getChildByTag(MineralCompoundUI::HIGHLIGHT_TAG), nullptr);
  ASSERT_TRUE(ui.pressButton(page, MineralCompoundUI::POSITION_TAG_BASE + 7));
  EXPECT_EQ(page->getPosition(), 0);
  ASSERT_TRUE(ui.pressButtonTitled(page, "合 成"));
  EXPECT_TRUE(sentOf<ReqCompoundAnJinMessage>(peer).empty());
  // A press without an ore ends silently, unlike one refused for lack of stones.
  EXPECT_TRUE(UiHarness::tipTexts().empty());
}

// Stones, silver, stage and level are well above what the recipe needs, so the missing ore is the
// one thing left to stop the request.
TEST_F(MineralCompoundUITest, AnOreNoLongerHeldCountsAsNone) {
  item(1, kOre, 22013, 1);
  ready(9, 50000, 1010, 60);
  auto& peer = link();
  MineralCompoundUI* page = place();
  ASSERT_NE(page, nullptr);
  page->SetMine(kOre);
  EXPECT_TRUE(page->hasRecipe());
  item(2, kOre, 22013, 0);
  // The ore has left the backpack while the page still has it selected; refresh looks it up again
  // and finds none. The count then reads 9/0, nine stones held against no recipe.
  page->refresh();
  EXPECT_FALSE(page->hasRecipe());
  EXPECT_EQ(page->getCountLabel()->getString(), "9/0");
  EXPECT_EQ(page->getNameLabel()->getString(), "");
  EXPECT_FALSE(page->getConditionLabel()->isVisible());
  ASSERT_TRUE(ui.pressButtonTitled(page, "合 成"));
  EXPECT_TRUE(sentOf<ReqCompoundAnJinMessage>(peer).empty());
}

// With no ore in the backpack, the slot answers with a tip in place of the picker.
TEST_F(MineralCompoundUITest, TheOreSlotPicksFromTheHeldOresByTapNotByDrag) {
  link();
  MineralCompoundUI* page = place();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(ui.pressButton(page, MineralCompoundUI::ORE_SLOT_TAG));
  EXPECT_TRUE(contains(UiHarness::tipTexts(), "暂无合成材料"));
  EXPECT_EQ(UiHarness::findPopup<ChoiceMaterial>(), nullptr);

  item(1, kOre, 22013, 2);
  item(1, kOre + 1, 22015, 1);
  ASSERT_TRUE(ui.pressButton(page, MineralCompoundUI::ORE_SLOT_TAG));
  engine.advance(0.15);
  auto* choice = UiHarness::findPopup<ChoiceMaterial>();
  ASSERT_NE(choice, nullptr);
  // Highest config id first.
  EXPECT_EQ(choice->getOres(), (std::vector<int64_t>{kOre + 1, kOre}));
  platform::Node* first = choice->getContainer()->getChildByTag(ChoiceMaterial::CELL_TAG_BASE);
  ASSERT_NE(first, nullptr);
  // The cell's position is relative to its parent, while drag and tap take world points, so it is
  // converted first.
  const platform::Vec2 at = first->getParent()->convertToWorldSpace(first->getPosition());
  // A touch that moves 12 units sideways counts as a drag and must not pick the ore; a tap at the
  // same point does. The wait after the tap gives the picker time to close.
  engine.drag(at, at + platform::Vec2(12, 0));
  EXPECT_EQ(page->getSelected(), 0);
  engine.tap(at);
  engine.advance(0.5);
  EXPECT_EQ(page->getSelected(), kOre + 1);
  EXPECT_EQ(page->getNameLabel()->getString(), "玄铁矿石");
  EXPECT_EQ(UiHarness::findPopup<ChoiceMaterial>(), nullptr);
}

}  // namespace
