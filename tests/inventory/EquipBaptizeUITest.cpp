/*
 * Tests the popup that rerolls the extra lines of a piece of equipment. Ticked lines are kept,
 * unticked ones form the reroll list sent in ReqXiLianAnJinMessage, and the number kept sets the
 * price. The rolled lines move the popup from state 0 to state 1, where the player either keeps
 * the old lines, which sends nothing, or accepts the new ones through ReqXiLianYesOrNoMessage. The
 * popup remembers which places were rolled, so the same places are up for rolling again even when
 * their lines have new ids.
 */
#include <gtest/gtest.h>

#include "WorkshopsSupport.h"
#include "inventory/EquipBaptizeUI.h"
#include "platform/sprites/Sprite.h"
#include "platform/widgets/ScrollView.h"
#include "protocol/ChatMessages.h"
#include "support/NodeFinder.h"
#include "uikit/WaitProgress.h"

namespace {

using testing_support::UiHarness;
using workshops_test::WorkshopTest;

// The maximum is set to twice the value, which is why a line of 40 is later expected to print a
// maximum of 80.
std::unique_ptr<AnJinAtt> line(int type, int value, int locked = 0) {
  auto made = std::make_unique<AnJinAtt>();
  made->type = static_cast<int8_t>(type);
  made->value = value;
  made->maxValue = value * 2;
  made->locked = static_cast<int8_t>(locked);
  return made;
}

class EquipBaptizeUITest : public WorkshopTest {
 protected:
  // Unlocked lines of the given ids, after a locked line whose id is the first of them.
  EquipBaptizeUI* open(std::vector<int> unlocked) {
    auto made = piece();
    // Each source of lines has its own value, 7 for the locked line, 10 for the unlocked ones and
    // 30 for rolled ones, so a text on screen tells where it came from.
    if (!unlocked.empty()) made->anjinAttrs.push_back(line(unlocked.front(), 7, 1));
    for (int id : unlocked) made->anjinAttrs.push_back(line(id, 10));
    // The store takes the piece over, and the popup is built on the pointer the store hands back.
    const EquipInfo* stored = givePiece(std::move(made));
    return ui.open(EquipBaptizeUI::create(stored));
  }
  // A box is found by the id of its line, so a test can pick out a line only if no other unlocked
  // line has the same id.
  bool tick(EquipBaptizeUI* popup, int id) { return press(popup->getList(), EquipBaptizeUI::TICK_BOX_TAG_BASE + id); }
  static void deliverRoll(std::vector<int> ids) {
    auto rolled = std::make_unique<ResXiLianAttsMessage>();
    for (int id : ids) rolled->lines.push_back(line(id, 30));
    deliver(std::move(rolled));
  }
};

// At grade 10 the price is 20, 50 and 100 for none, one and two lines kept, and 20 again for
// three. At grade 50 with one line kept it is 130, which a discount of 80 brings to 104. Discounts
// of 100, 101 and -20 leave the 130 whole, and 0 means no discount, not a free roll.
TEST(EquipBaptizePrice, GrowsWithTheKeptLinesAndTakesAValidDiscountInSinglePrecision) {
  const struct {
    int grade, kept, discount, price;
  } cases[] = {{50, 1, 80, 104}, {10, 0, 0, 20}, {10, 1, 0, 50}, {10, 2, 0, 100}, {10, 3, 0, 20}, {50, 1, 100, 130},
               {50, 1, 101, 130}, {50, 1, -20, 130}, {10, 2, 85, 85}, {33, 1, 70, 67}};
  for (const auto& c : cases) {
    EXPECT_EQ(EquipBaptizeUI::price(c.grade, c.kept, c.discount), c.price) << c.grade << " " << c.kept << " " << c.discount;
  }
}

TEST_F(EquipBaptizeUITest, TickingKeepsLinesButOneMustRoll) {
  EquipBaptizeUI* popup = open({5, 13, 22});
  // The locked line of id 5 has no box of its own: the only box of 5 is the unlocked line's.
  EXPECT_EQ(popup->getRerollList(), (std::vector<int16_t>{5, 13, 22}));
  EXPECT_EQ(popup->getPrice(), 20);
  // Each tick takes its line off the reroll list. Two kept lines raise the price from 20 to 100.
  ASSERT_TRUE(tick(popup, 13));
  ASSERT_TRUE(tick(popup, 5));
  EXPECT_EQ(popup->getKeptCount(), 2);
  EXPECT_EQ(popup->getPrice(), 100);
  EXPECT_TRUE(UiHarness::showsText(popup, "X100"));
  // This tick would leave nothing to roll, so it is refused with a tip and 22 stays on the list.
  ASSERT_TRUE(tick(popup, 22));
  EXPECT_TRUE(tipShown("至少有一条属性需要洗练！"));
  EXPECT_EQ(popup->getRerollList(), (std::vector<int16_t>{22}));
  ASSERT_TRUE(tick(popup, 13));
  // An unticked line joins the end of the list: 13 now stands after 22, although it comes first on
  // the piece.
  EXPECT_EQ(popup->getRerollList(), (std::vector<int16_t>{22, 13}));
  EXPECT_EQ(popup->getKeptCount(), 1);
  EXPECT_EQ(popup->getPrice(), 50);
}

// Also returns false when the row is not built at the moment, so a caller must scroll the line
// into view before it reads anything into the answer.
bool tickShown(EquipBaptizeUI* popup, int id) {
  platform::Node* box = testing_support::findByTag(popup->getList(), EquipBaptizeUI::TICK_BOX_TAG_BASE + id);
  if (box == nullptr) return false;
  for (auto* sprite : testing_support::findAllByType<platform::Sprite>(box)) {
    if (sprite->getFrameName() == "imgHook03.png" && sprite->isVisible()) return true;
  }
  return false;
}

TEST_F(EquipBaptizeUITest, TwoThousandLinesBuildWhatTheWindowShowsAndKeepTheirTicks) {
  auto made = piece();
  made->anjinAttrs.push_back(line(13, 7, 1));
  // The piece ends up with 2001 lines: the locked one, 1999 of id 13 with values 1 to 1999, and
  // one of id 22. The values tell the rows apart, and 22 is the one id with a box of its own.
  for (int i = 1; i < 2000; ++i) made->anjinAttrs.push_back(line(13, i));
  made->anjinAttrs.push_back(line(22, 2000));
  EquipBaptizeUI* popup = ui.open(EquipBaptizeUI::create(givePiece(std::move(made))));
  ASSERT_NE(popup, nullptr);
  // Far fewer nodes than lines, so rows are built only around the part in view.
  EXPECT_LT(popup->getList()->getChildrenCount(), 200u);
  EXPECT_EQ(popup->getKeptCount(), 0);
  EXPECT_EQ(popup->getPrice(), 20);

  auto* scroll = dynamic_cast<platform::ScrollView*>(popup->getList()->getParent());
  ASSERT_NE(scroll, nullptr);
  // The minimum offset shows the top of the list, with the locked line and the line of value 1;
  // the last line has no row there.
  scroll->setContentOffset(scroll->minContainerOffset());
  EXPECT_TRUE(UiHarness::showsText(popup, "攻击+7"));
  EXPECT_TRUE(UiHarness::showsText(popup, "攻击+1"));
  EXPECT_FALSE(UiHarness::showsText(popup, "攻击加成+2000%"));

  // The maximum offset shows the bottom. The child count is checked again because rows left behind
  // must be taken away, not piled up.
  scroll->setContentOffset(scroll->maxContainerOffset());
  EXPECT_LT(popup->getList()->getChildrenCount(), 200u);
  EXPECT_TRUE(UiHarness::showsText(popup, "攻击加成+2000%"));
  EXPECT_TRUE(UiHarness::showsText(popup, "攻击+1999"));
  ASSERT_TRUE(tick(popup, 22));
  EXPECT_EQ(popup->getKeptCount(), 1);
  EXPECT_EQ(popup->getPrice(), 50);

  // Rows built again after a scroll there and back show the tick the player left.
  scroll->setContentOffset(scroll->minContainerOffset());
  scroll->setContentOffset(scroll->maxContainerOffset());
  EXPECT_TRUE(tickShown(popup, 22));
  EXPECT_EQ(popup->getPrice(), 50);
}

TEST_F(EquipBaptizeUITest, TheActivityDiscountShowsAndPrices) {
  setRow(inventory_test::slotRow(1), "grade", 50);
  runActivity(EquipBaptizeUI::DISCOUNT_ACTIVITY, "80");
  EquipBaptizeUI* popup = open({9, 13});
  ASSERT_TRUE(tick(popup, 9));
  // Grade 50 with one line kept costs 130, and 80 percent of that is 104. The same 80 is shown to
  // the player as 8.0, in tenths of the price.
  EXPECT_EQ(popup->getPrice(), 104);
  EXPECT_TRUE(UiHarness::showsText(popup, "活动：8.0折"));
}

TEST_F(EquipBaptizeUITest, RollKeepOldThenKeepNewRollsTheSamePlacesAgain) {
  EquipBaptizeUI* popup = open({9, 13, 22});
  ASSERT_TRUE(tick(popup, 13));
  ASSERT_TRUE(press(popup, EquipBaptizeUI::BAPTIZE_TAG));
  auto rolls = sent<ReqXiLianAnJinMessage>();
  ASSERT_EQ(rolls.size(), 1u);
  EXPECT_EQ(rolls[0]->equipId, kPiece);
  EXPECT_EQ(rolls[0]->attrTypes, (std::vector<int16_t>{9, 22}));

  // The answer carries all the unlocked lines, the kept 13 included, and not just the two that
  // were asked for.
  deliverRoll({9, 13, 24});
  EXPECT_EQ(popup->getState(), 1);
  EXPECT_TRUE(UiHarness::showsText(popup, "气血加成+30%"));
  ASSERT_TRUE(press(popup, EquipBaptizeUI::KEEP_OLD_TAG));
  EXPECT_EQ(popup->getState(), 0);
  EXPECT_EQ(popup->getRerollList(), (std::vector<int16_t>{9, 22}));
  // Keeping the old lines is settled in the popup alone; the server hears nothing of it.
  EXPECT_TRUE(sent<ReqXiLianYesOrNoMessage>().empty());

  ASSERT_TRUE(press(popup, EquipBaptizeUI::BAPTIZE_TAG));
  // Places of 9 and 22 come back as 25 and 26, so ids can no longer tell which lines were rolled.
  deliverRoll({25, 13, 26});
  ASSERT_TRUE(press(popup, EquipBaptizeUI::KEEP_NEW_TAG));
  auto keeps = sent<ReqXiLianYesOrNoMessage>();
  ASSERT_EQ(keeps.size(), 1u);
  EXPECT_EQ(keeps[0]->accept, 1);
  // The store takes the new lines first; places 1 and 3 (after the locked line) were rolled.
  auto now = piece();
  now->anjinAttrs.push_back(line(9, 7, 1));
  for (int id : {25, 13, 26}) now->anjinAttrs.push_back(line(id, 30));
  deliverPiece(std::move(now));
  deliverSuccess(EquipBaptizeUI::SUCCESS_KIND);
  EXPECT_TRUE(tipShown("洗练成功！"));
  EXPECT_EQ(popup->getState(), 0);
  EXPECT_EQ(popup->getRerollList(), (std::vector<int16_t>{25, 26}));
  EXPECT_TRUE(UiHarness::showsText(popup, "法力加成+30%"));
}

TEST_F(EquipBaptizeUITest, ARefusedRollTakesTheSpinnerDownAndAllowsAnother) {
  EquipBaptizeUI* popup = open({9, 13, 22});
  ASSERT_TRUE(press(popup, EquipBaptizeUI::BAPTIZE_TAG));
  ASSERT_NE(WaitProgress::getInstance(), nullptr);
  EXPECT_NE(WaitProgress::getInstance()->getState(), WaitProgress::WPNormal);
  auto refusal = std::make_unique<ResMsgCodeMessage>();
  refusal->code = 1002;
  deliver(std::move(refusal));
  // The spinner object is still there after the refusal; only its state has gone back to WPNormal.
  EXPECT_EQ(WaitProgress::getInstance()->getState(), WaitProgress::WPNormal);
  ASSERT_TRUE(press(popup, EquipBaptizeUI::BAPTIZE_TAG));
  // The second request shows that the refused one no longer counts as pending.
  EXPECT_EQ(sent<ReqXiLianAnJinMessage>().size(), 2u);
}

TEST_F(EquipBaptizeUITest, RememberedPlacesBeyondTheNewLinesAreDropped) {
  EquipBaptizeUI* popup = open({9, 13, 22});
  ASSERT_TRUE(press(popup, EquipBaptizeUI::BAPTIZE_TAG));
  deliverRoll({9, 13, 22});
  ASSERT_TRUE(press(popup, EquipBaptizeUI::KEEP_NEW_TAG));
  // The piece comes back with one line where it had four, so the remembered places 1 to 3 are past
  // its end. Using them unchecked would read beyond the list; the line that is left simply starts
  // unticked.
  auto shorter = piece();
  shorter->anjinAttrs.push_back(line(14, 30));
  deliverPiece(std::move(shorter));
  deliverSuccess(EquipBaptizeUI::SUCCESS_KIND);
  EXPECT_EQ(popup->getRerollList(), (std::vector<int16_t>{14}));
  EXPECT_EQ(popup->getState(), 0);
}

TEST_F(EquipBaptizeUITest, TooFewIngotsSendNothing) {
  Player poor;
  // One short of 20, the price of a roll with nothing kept. The popup checks this itself, before
  // any request goes out.
  poor.gold = 19;
  givePlayer(poor);
  EquipBaptizeUI* popup = open({9});
  ASSERT_TRUE(press(popup, EquipBaptizeUI::BAPTIZE_TAG));
  EXPECT_TRUE(tipShown("元宝不够了！"));
  EXPECT_TRUE(sent<ReqXiLianAnJinMessage>().empty());
  // The one line cannot be kept.
  ASSERT_TRUE(tick(popup, 9));
  EXPECT_TRUE(tipShown("至少有一条属性需要洗练！"));
}

TEST_F(EquipBaptizeUITest, LineTextsAndKungFuNamesCutOnCharacters) {
  // Type 22 prints its value and its maximum as percentages. Type 60 has no wording, so a bare
  // plus sign is left and the second text is empty.
  const struct {
    int type, value;
    const char* first;
    const char* second;
  } lines[] = {{13, 40, "攻击+40", "(最大：80)"}, {22, 5, "攻击加成+5%", "(最大：10%)"}, {113, 3, "火属性精通+3", "(最大：6)"}, {60, 3, "+", ""}};
  for (const auto& l : lines) {
    auto made = line(l.type, l.value);
    const auto texts = EquipBaptizeUI::getAnjinAttStr(made.get());
    EXPECT_EQ(texts.first, l.first);
    EXPECT_EQ(texts.second, l.second);
  }
  // Kind 10 counts in times and kind 1 in percent. The name printed for group 22 is thirteen
  // characters long, 39 bytes in UTF-8, so a cut by bytes could split a character. Group 99 prints
  // no name, and the rest of the sentence stands.
  const struct {
    int group, kind, value;
    const char* text;
  } bonuses[] = {{21, 10, 2, "释放独孤后增加次数2次"},
                 {22, 1, 7, "释放一二三四五六七八九十一二三后增加伤害7%"},
                 {99, 1, 7, "释放后增加伤害7%"}};
  for (const auto& b : bonuses) {
    KungFuAndEquip bonus;
    bonus.kungfuGroup = b.group;
    bonus.kind = static_cast<int8_t>(b.kind);
    bonus.value = b.value;
    EXPECT_EQ(EquipBaptizeUI::getKongfuGroupStr(&bonus), b.text);
  }
}

}  // namespace
