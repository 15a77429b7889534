/*
 * Tests the window that raises a self-created kung-fu by one level with three books. Books go from
 * a grid of held stacks into three slots, and a ledger keeps track of those lent or used, so the
 * backpack's own counts stay untouched until the server changes them. Comprehension checks slots,
 * sect kung-fu, proficiency and silver, sends the object ids and waits for either a refusing code
 * or the raised record. In these tests the last digit of a kung-fu id plus one is its level.
 */
#include <gtest/gtest.h>

#include "SelfKungfuSupport.h"
#include "character/SelfKongfuCreateInfo.h"
#include "character/SelfKongfuUp.h"
#include "hub/ActivitiesUI.h"
#include "platform/labels/Label.h"
#include "platform/widgets/ControlButton.h"
#include "platform/widgets/ScrollView.h"
#include "shop/PatchExchangeUI.h"
#include "support/NodeFinder.h"

namespace {

using character_test::SelfKungfuTest;
using testing_support::UiHarness;

// These are object ids of held stacks, which the grid, the slots and the request work with; the
// item ids in the comments are what bookRefusal takes.
constexpr int64_t kBlade = 880001;   // 20225, a book of jianghu kung-fu 120000
constexpr int64_t kFist = 880002;    // 20226, of sect kung-fu 101100
constexpr int64_t kHeart = 880003;   // 20233, of sect kung-fu 101200
constexpr int64_t kPotion = 880004;  // 21001, no book

TEST(SelfKongfuUpLedgerTest, LentBooksLeaveTheCountUntilTheServersCountOfThemArrives) {
  // The ledger stores differences only. The count currently known is passed to shown, which takes
  // off whatever is lent or used.
  SelfKongfuUp::Ledger ledger;
  EXPECT_EQ(ledger.shown(1, 2), 2);
  ledger.lend(1, 2);
  ledger.lend(1, 2);
  EXPECT_EQ(ledger.shown(1, 2), 0);
  ledger.giveBack(1);
  EXPECT_EQ(ledger.shown(1, 2), 1);
  ledger.giveBack(1);
  ledger.giveBack(1);  // nothing more was lent
  EXPECT_EQ(ledger.shown(1, 2), 2);
  EXPECT_TRUE(ledger.empty());

  // Used, and the server's item count comes after the answer: the count stays down until then.
  ledger.lend(1, 3);
  ledger.lend(1, 3);
  // spend turns what is lent into used and notes the count at that moment. While shown is still
  // asked with 3, the two used books come off: 3 - 2 = 1.
  ledger.spend(1, 3);
  EXPECT_EQ(ledger.lent(1), 0);
  EXPECT_EQ(ledger.shown(1, 3), 1);
  // A count other than the noted 3 means that the server has taken the books off already. The
  // entry is dropped, otherwise they would be subtracted twice.
  EXPECT_EQ(ledger.shown(1, 1), 1);  // the server's count
  EXPECT_TRUE(ledger.empty());

  // Used, and the server's item count came first: nothing more is taken off.
  ledger.lend(2, 3);
  // The book was lent at a count of 3 and the count is 2 by the time it is spent, so the server's
  // update is already in it and no debt is kept.
  ledger.spend(2, 2);
  EXPECT_EQ(ledger.shown(2, 2), 2);
  EXPECT_TRUE(ledger.empty());
}

class SelfKongfuUpTest : public SelfKungfuTest {
 protected:
  void SetUp() override {
    SelfKungfuTest::SetUp();
    setPlayer(richPlayer());
    // By level these are 3, 2 and 1. That lets the blade and the fist through at level 2 and holds
    // the heart back, which later tests build on.
    learned({120002, 101101, 101200});
    std::vector<std::unique_ptr<SelfKungfuInfo>> own;
    own.push_back(record(131001));  // level 2: needs 200 proficiency and 40,000 silver
    ownKungfu(std::move(own));
    hold(kBlade, 20225, 2);
    hold(kPotion, 21001, 5);
    hold(kFist, 20226, 1);
    hold(kHeart, 20233, 1);
  }
  SelfKongfuUp* open() {
    SelfKongfuUp* popup = ui.open(SelfKongfuUp::create());
    if (popup != nullptr) popup->m_CloseCallback = [this](bool changed) { closes.push_back(changed); };
    return popup;
  }
  // Presses the grid's button of a book stack.
  bool pressBook(SelfKongfuUp* popup, int64_t objectId) {
    const auto& books = popup->getBooks();
    for (size_t i = 0; i < books.size(); ++i) {
      // A grid button's tag is the position of its stack in getBooks, so the position is looked up
      // for each press. False means that the stack is not in the grid.
      if (books[i] == objectId) return ui.pressButton(popup->getGrid()->getContainer(), static_cast<int>(i));
    }
    return false;
  }
  bool pressSlot(SelfKongfuUp* popup, int slot) { return ui.widgets().press(popup->getSlot(slot)); }
  // The count the grid shows on a book.
  static std::string gridCount(SelfKongfuUp* popup, int64_t objectId) {
    const auto& books = popup->getBooks();
    for (size_t i = 0; i < books.size(); ++i) {
      if (books[i] != objectId) continue;
      for (platform::ControlButton* button : testing_support::findAllByType<platform::ControlButton>(popup->getGrid()->getContainer())) {
        if (button->getTag() != static_cast<int>(i)) continue;
        auto* count = button->getChildByTag<platform::Label*>(SelfKongfuUp::COUNT_TAG);
        return count != nullptr ? count->getString() : "<none>";
      }
    }
    return "<none>";
  }
  static std::string caption(SelfKongfuUp* popup, int slot) {
    auto* label = popup->getSlot(slot)->getChildByTag<platform::Label*>(SelfKongfuUp::CAPTION_TAG);
    return label != nullptr ? label->getString() : "<none>";
  }
  // Fills the slots with blade, blade, fist.
  void fill(SelfKongfuUp* popup) {
    // gtest's fatal assertions return without a value, so they can only be used in a function
    // returning void, as this one does.
    ASSERT_TRUE(pressBook(popup, kBlade));
    ASSERT_TRUE(pressBook(popup, kBlade));
    ASSERT_TRUE(pressBook(popup, kFist));
  }

  std::vector<bool> closes;
};

TEST_F(SelfKongfuUpTest, TheGridListsTheBooksOnlyWithTheLevelsCost) {
  SelfKongfuUp* popup = open();
  ASSERT_NE(popup, nullptr);
  // Four stacks are held; the potion is left out because there is no kung-fu behind it.
  EXPECT_EQ(popup->getBooks(), (std::vector<int64_t>{kBlade, kFist, kHeart}));
  EXPECT_EQ(popup->getLevel(), 2);
  EXPECT_EQ(popup->getCostLabel()->getString(), "X40000");
  EXPECT_EQ(gridCount(popup, kBlade), "2");
}

TEST_F(SelfKongfuUpTest, ABookNeedsItsKungFuLearnedAtTheLevelInTheWorkings) {
  // The second number is the current level of the kung-fu being raised, and the book's own kung-fu
  // must have reached it. 120002 is level 3, so its book passes at 3 and fails at 4. At level 10
  // the book's kung-fu is not what refuses: the tip says that nothing is left to raise.
  const struct {
    int32_t book;
    int level;
    const char* tip;
  } cases[] = {{20225, 3, ""},  // 120002 is level 3
               {20225, 4, "该技能必须达到4级"},
               {20226, 2, ""},
               {20226, 3, "该技能必须达到3级"},
               {20233, 1, ""},
               {21001, 1, "需要先学会该技能"},  // no kung-fu behind it
               {20225, 10, "技能已经升满了"}};
  for (const auto& c : cases) EXPECT_EQ(SelfKongfuUp::bookRefusal(c.book, c.level), c.tip) << c.book << " " << c.level;

  SelfKongfuUp* popup = open();
  ASSERT_TRUE(pressBook(popup, kHeart));  // 101200 is only level 1
  EXPECT_EQ(lastTip(), "该技能必须达到2级");
  // A slot without a book reads 0, so the refused book did not get in.
  EXPECT_EQ(popup->getSlotBook(0), 0);
}

TEST_F(SelfKongfuUpTest, BooksAreLentToTheSlotsWithoutTouchingTheBackpack) {
  SelfKongfuUp* popup = open();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(pressBook(popup, kBlade));
  ASSERT_TRUE(pressBook(popup, kBlade));
  EXPECT_EQ(gridCount(popup, kBlade), "0");
  // The press itself succeeds, since the button is still there at a count of 0; what shows that
  // nothing was lent is the third slot staying empty.
  ASSERT_TRUE(pressBook(popup, kBlade));  // none left to lend
  EXPECT_EQ(popup->getSlotBook(2), 0);
  EXPECT_EQ(caption(popup, 1), "绝世刀谱");
  EXPECT_EQ(heldCount(kBlade), 2);  // the store keeps its count

  // Pressing a filled slot takes its book out again and the grid's count rises from 0 to 1. Slot 1
  // keeps its blade, so a gap opens in front of it.
  ASSERT_TRUE(pressSlot(popup, 0));
  EXPECT_EQ(popup->getSlotBook(0), 0);
  EXPECT_EQ(caption(popup, 0), "");
  EXPECT_EQ(gridCount(popup, kBlade), "1");
  ASSERT_TRUE(pressBook(popup, kFist));  // the first empty slot takes it
  // The fist lands in the gap at slot 0, not behind the blade in slot 1.
  EXPECT_EQ(popup->getSlotBook(0), kFist);

  // Leaving gives every lent book back: a new popup sees the whole stacks.
  ASSERT_TRUE(ui.pressClose(popup));
  ui.settle();
  EXPECT_EQ(heldCount(kBlade), 2);
  EXPECT_EQ(heldCount(kFist), 1);
  SelfKongfuUp* again = open();
  EXPECT_EQ(gridCount(again, kBlade), "2");
  EXPECT_EQ(gridCount(again, kFist), "1");
  EXPECT_EQ(again->getSlotBook(0), 0);
}

TEST_F(SelfKongfuUpTest, ComprehensionChecksInOrderAndSendsTheSlotsObjectIds) {
  testing_support::CapturedLink link;
  ASSERT_TRUE(link.connected());
  SelfKongfuUp* popup = open();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(pressBook(popup, kBlade));
  // One book is in place, and the open slots are reported although 101200, at level 1, would be
  // refused as well: the slots are checked first.
  ASSERT_TRUE(ui.pressButton(popup, SelfKongfuUp::COMPREHEND_TAG));
  EXPECT_EQ(lastTip(), "必须放满三本技能书");
  ASSERT_TRUE(pressBook(popup, kFist));
  ASSERT_TRUE(pressBook(popup, kBlade));

  // Each refusing row fails one check by the smallest step and meets those before it: level 1
  // instead of 2, 199 instead of 200, 39999 instead of 40000. The last row passes, so the press
  // after the loop finds a state that can be sent.
  const struct {
    std::vector<int32_t> learned;
    int32_t proficiency;
    int32_t silver;
    const char* tip;
  } steps[] = {
      {{120002, 101101, 101200}, 200, 40000, "所有门派武功都必须达到2级"},
      {{120002, 101101, 101201}, 199, 40000, "技能熟练度不够"},
      {{120002, 101101, 101201}, 200, 39999, "银两不够"},
      {{120002, 101201}, 200, 40000, ""},  // a sect kung-fu not learned is passed over
  };
  for (const auto& s : steps) {
    learned(s.learned);
    SkillManager::getSelfKungFuInfos(nullptr).back()->proficiency = s.proficiency;
    setMoney(s.silver, 0);
    EXPECT_EQ(SelfKongfuUp::comprehendRefusal(popup->getLevel()), s.tip);
  }
  ASSERT_TRUE(ui.pressButton(popup, SelfKongfuUp::COMPREHEND_TAG));
  const auto requests = sent<ReqUpSelfKungfuLvMessage>(link);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0]->kungfuId, 131001);
  // The ids go out in slot order, and a stack that fills two slots is named twice.
  EXPECT_EQ(requests[0]->bookItemIds, (std::vector<int64_t>{kBlade, kFist, kBlade}));
  EXPECT_TRUE(spinnerShown());
  deliverCode(3001);  // the level-up code refuses nothing
  EXPECT_TRUE(spinnerShown());
  deliverCode(1013);
  EXPECT_FALSE(spinnerShown());
  // The books remain in their slots, so the next press can send the same request without refilling
  // them.
  EXPECT_EQ(popup->getSlotBook(2), kBlade);  // a refusal keeps the slots
  // The refusing server's code, outside the comprehension's own, ends the wait as well.
  ASSERT_TRUE(ui.pressButton(popup, SelfKongfuUp::COMPREHEND_TAG));
  EXPECT_TRUE(spinnerShown());
  deliverCode(1007);
  EXPECT_FALSE(spinnerShown());
  ASSERT_TRUE(ui.pressButton(popup, SelfKongfuUp::COMPREHEND_TAG));
  // One request before the refusals and one after each of the two make 3.
  EXPECT_EQ(sent<ReqUpSelfKungfuLvMessage>(link).size(), 3u);
}

TEST_F(SelfKongfuUpTest, ItsOwnAnswerRaisesTheLevelAndTheUsedBooksStayOffUntilTheBackpackUpdate) {
  // Brings 101200 to level 2, so that every sect kung-fu meets the level and comprehension can go
  // through.
  learned({120002, 101101, 101201});
  SkillManager::getSelfKungFuInfos(nullptr).back()->proficiency = 200;
  testing_support::CapturedLink link;
  ASSERT_TRUE(link.connected());
  SelfKongfuUp* popup = open();
  ASSERT_NE(popup, nullptr);
  fill(popup);
  ASSERT_TRUE(ui.pressButton(popup, SelfKongfuUp::COMPREHEND_TAG));
  ASSERT_EQ(sent<ReqUpSelfKungfuLvMessage>(link).size(), 1u);

  // Another record's update is not the answer.
  updateOwn(2, record(131005));
  // 131005 does not follow from 131001, so level, slots and spinner stay as they are and the
  // window goes on waiting.
  EXPECT_EQ(popup->getLevel(), 2);
  EXPECT_EQ(popup->getSlotBook(0), kBlade);
  EXPECT_TRUE(spinnerShown());

  // 131002 is the record one level above the 131001 that was sent, and this is what counts as the
  // answer.
  updateOwn(1, record(131002));
  EXPECT_FALSE(spinnerShown());
  EXPECT_EQ(popup->getLevel(), 3);
  for (int slot = 0; slot < SelfKongfuUp::SLOTS; ++slot) EXPECT_EQ(popup->getSlotBook(slot), 0) << slot;
  // The store still says 2, because its update has not come. The ledger takes the two used blades
  // off, so they cannot be put into a slot again: 2 - 2 = 0.
  EXPECT_EQ(gridCount(popup, kBlade), "0");
  EXPECT_EQ(heldCount(kBlade), 2);
  // The server's count of the stack arrives: it is shown as it is.
  PropsManager::remove([](const ItemInfo* item) { return item->id == kFist; }, true);
  // The count changes from the 2 noted at spending to 1, which settles the ledger's entry. The
  // grid shows 1 and not 1 - 2.
  hold(kBlade, 20225, 1);
  popup->refreshData();
  EXPECT_EQ(gridCount(popup, kBlade), "1");
  EXPECT_EQ(popup->getBooks(), (std::vector<int64_t>{kBlade, kHeart}));
  // The next checks go by the new level.
  ASSERT_TRUE(pressBook(popup, kBlade));
  // The kung-fu is level 3 now, and 120002 is level 3 as well, so the blade still fits.
  EXPECT_EQ(popup->getSlotBook(0), kBlade);
  ASSERT_TRUE(pressBook(popup, kHeart));  // 101201 is level 2
  EXPECT_EQ(lastTip(), "该技能必须达到3级");

  ASSERT_TRUE(ui.pressClose(popup));
  ui.settle();
  // The window was closed by hand, but it reports true because a level was gained while it was
  // open.
  EXPECT_EQ(closes, std::vector<bool>{true});
  // Its handlers went with it: a later answer reaches nothing.
  WaitProgress::Show();
  // The spinner was put up by the test and not by the window. A handler left behind would take it
  // down on the record or on code 1013, as both did while the window was open.
  updateOwn(1, record(131003));
  deliverCode(1013);
  EXPECT_TRUE(spinnerShown());
  EXPECT_EQ(closes, std::vector<bool>{true});
}

TEST_F(SelfKongfuUpTest, TheLuckyDrawButtonOpensTheActivityWindowAndClosesComprehension) {
  SelfKongfuUp* popup = open();
  ASSERT_NE(popup, nullptr);
  // A lent book is in a slot when the window goes, which checks that this way out leaves the
  // backpack's count alone too.
  ASSERT_TRUE(pressBook(popup, kBlade));
  ASSERT_TRUE(ui.pressButton(popup, SelfKongfuUp::LUCKY_DRAW_TAG));
  ui.settle();
  EXPECT_NE(UiHarness::findPopup<ActivitiesUI>(), nullptr);
  EXPECT_EQ(UiHarness::findPopup<SelfKongfuUp>(), nullptr);
  // Leaving for the draw without a comprehension reports no change.
  EXPECT_EQ(closes, std::vector<bool>{false});
  EXPECT_EQ(heldCount(kBlade), 2);
}

TEST_F(SelfKongfuUpTest, TheFragmentButtonOpensTheExchangeOnItsKungFuTabAbove) {
  SelfKongfuUp* popup = open();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(ui.pressButton(popup, SelfKongfuUp::EXCHANGE_TAG));
  auto* exchange = UiHarness::findPopup<PatchExchangeUI>();
  ASSERT_NE(exchange, nullptr);
  EXPECT_EQ(exchange->m_CurrentTab, 0);
  // Unlike the lucky draw, the exchange leaves this window open and must lie above it to be
  // usable.
  EXPECT_GT(exchange->getLocalZOrder(), popup->getLocalZOrder());
  // The exchange is closed and settled first, so the explanation button is pressed with this
  // window on top again.
  exchange->closeLayer();
  ui.settle();
  ASSERT_TRUE(ui.pressButton(popup, SelfKongfuUp::EXPLAIN_TAG));
  auto* rules = UiHarness::findPopup<SelfKongfuCreateInfo>();
  ASSERT_NE(rules, nullptr);
  EXPECT_EQ(rules->getInfoType(), SelfKongfuCreateInfo::COMPREHEND);
}

}  // namespace
