/*
 * Strengthens a single piece through EquipXilianUI by pressing the popup's buttons, checking the
 * requests they send and feeding the answers in by hand. open() shows the popup on a stored piece
 * and records how it closes, and answer() builds the state the server would send back. Between a
 * press and its answer the strengthen button stays disabled, and the cases cover the ways out of
 * that wait: a risen level, a failed step, a refusal, a timeout and a closed popup.
 */
#include <gtest/gtest.h>

#include "WorkshopsSupport.h"
#include "inventory/EquipXilianUI.h"
#include "inventory/EquipmentDetailsUI.h"
#include "platform/labels/Label.h"
#include "protocol/ChatMessages.h"
#include "uikit/MessageUI.h"

namespace {

using testing_support::UiHarness;
using workshops_test::WorkshopTest;

class EquipXilianUITest : public WorkshopTest {
 protected:
  // The popup is built on the stored piece that givePiece returns, since the made one has been
  // moved away. The callback captures the fixture and adds one entry to closedWith each time it is
  // called.
  EquipXilianUI* open(int level = 0) {
    auto made = piece();
    made->strengthenLevel = static_cast<int8_t>(level);
    const EquipInfo* stored = givePiece(std::move(made));
    EquipXilianUI* popup = ui.open(EquipXilianUI::create(stored, 10));
    popup->m_CloseCallback = [this](bool changed) { closedWith.push_back(changed); };
    return popup;
  }
  // Differs from a fresh piece only in id and level. An id other than kPiece plays a foreign
  // piece; the level the piece already has plays a failed step.
  static std::unique_ptr<EquipInfo> answer(int64_t id, int level) {
    auto state = piece(id);
    state->strengthenLevel = static_cast<int8_t>(level);
    return state;
  }
  // The strengthening popup is itself among the open popups, so only those that are a MessageUI
  // count.
  static size_t dialogs() {
    size_t n = 0;
    for (PopUI* shown : UiHarness::popups()) n += dynamic_cast<MessageUI*>(shown) != nullptr ? 1 : 0;
    return n;
  }
  // Comparing the whole list checks the number of closes as well as the flag.
  std::vector<bool> closedWith;
};

// Step 1 has a base chance of 95; each charm adds 10 and nothing clamps the sum.
TEST_F(EquipXilianUITest, CharmsRaiseTheRateUpToTheNumberOwned) {
  // With 3 owned, the fourth plus has no effect: 95 + 3 * 10 = 125. With none owned the rate stays
  // at 95. Two plus and three minus presses stop at zero charms, again 95, and 2 - 1 leaves one
  // charm, 105.
  const struct {
    int owned, plus, minus, rate;
  } cases[] = {{1, 1, 0, 105}, {3, 4, 0, 125}, {0, 1, 0, 95}, {3, 2, 3, 95}, {2, 2, 1, 105}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.owned) + " owned, +" + std::to_string(c.plus) + " -" + std::to_string(c.minus));
    if (c.owned > 0) giveStack(900, EquipXilianUI::LUCK_CHARM, c.owned);
    EquipXilianUI* popup = open();
    for (int i = 0; i < c.plus; ++i) ASSERT_TRUE(press(popup, EquipXilianUI::PLUS_TAG));
    for (int i = 0; i < c.minus; ++i) ASSERT_TRUE(press(popup, EquipXilianUI::MINUS_TAG));
    EXPECT_EQ(popup->getRate(), c.rate);
    EXPECT_EQ(popup->getRateLabel()->getString(), "当前强化成功率为：" + std::to_string(c.rate) + "%");
    // Requests from earlier rows are still in the list, so the press is judged by the growth of
    // one.
    const size_t before = sent<ReqIntensifyEquipMessage>().size();
    ASSERT_TRUE(press(popup, EquipXilianUI::STRENGTHEN_TAG));
    auto requests = sent<ReqIntensifyEquipMessage>();
    ASSERT_EQ(requests.size(), before + 1);
    EXPECT_EQ(requests.back()->equipId, kPiece);
    // The count is worked back from the rate: (125 - 95) / 10 = 3 charms.
    EXPECT_EQ(requests.back()->charmCount, (c.rate - 95) / 10);
    popup->closeLayer();
    ui.settle();
    // Stack 900 is removed so that the next row starts with only the charms it gives itself.
    auto gone = std::make_unique<ResDelGoodsMessage>();
    gone->kind = 2;
    gone->ids = {900};
    deliver(std::move(gone));
  }
}

// Only the own piece's answer counts, only a risen level is a success, and the result is set
// before the popup closes; the scene's call and the popup's own handler act once between them.
TEST_F(EquipXilianUITest, OnlyARisenLevelOfTheOwnPieceIsASuccess) {
  EquipXilianUI* popup = open();
  ASSERT_TRUE(press(popup, EquipXilianUI::STRENGTHEN_TAG));
  EXPECT_FALSE(popup->getStrengthenButton()->isEnabled());

  // A foreign piece at level 5 comes in by both routes, the message and the direct call, and
  // neither may open a dialog or alter the shown piece.
  deliverPiece(answer(777, 5));
  popup->updateEquip(answer(777, 5).get());
  EXPECT_EQ(dialogs(), 0u);
  EXPECT_EQ(popup->getPiece()->strengthenLevel, 0);

  deliverPiece(answer(kPiece, 0));  // the step failed
  EXPECT_EQ(dialogs(), 0u);
  EXPECT_TRUE(popup->getStrengthenButton()->isEnabled());

  ASSERT_TRUE(press(popup, EquipXilianUI::STRENGTHEN_TAG));
  auto rose = answer(kPiece, 1);
  // The direct call borrows the piece and must come first, because the delivery moves it away.
  // Both carry the same rise from 0 to 1, yet one dialog may appear.
  popup->updateEquip(rose.get());
  deliverPiece(std::move(rose));
  EXPECT_EQ(dialogs(), 1u);
  auto* dialog = UiHarness::findPopup<MessageUI>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(UiHarness::showsText(dialog, "强化成功"));
  // The popup already shows the rate for the next step, 60 instead of 95.
  EXPECT_EQ(popup->getRate(), 60);
  // Confirming the dialog closes the strengthening popup too, and its callback reports true.
  ASSERT_TRUE(ui.pressButton(dialog, MessageUI::OK_TAG));
  ui.settle();
  EXPECT_EQ(UiHarness::findPopup<EquipXilianUI>(), nullptr);
  EXPECT_EQ(closedWith, (std::vector<bool>{true}));
}

// A failed step that spent charms leaves fewer held: the popup counts them again, whether the
// props' change comes before the piece's answer or after it.
TEST_F(EquipXilianUITest, CharmsSpentOnAFailedStepAreNoLongerOffered) {
  for (bool propsFirst : {true, false}) {
    SCOPED_TRACE(propsFirst ? "props first" : "piece first");
    giveStack(900, EquipXilianUI::LUCK_CHARM, 3);
    EquipXilianUI* popup = open();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(press(popup, EquipXilianUI::PLUS_TAG));
    ASSERT_TRUE(press(popup, EquipXilianUI::STRENGTHEN_TAG));
    // Reports the same stack, id 900, with 1 charm left of the 3.
    auto spend = [this] {
      auto left = std::make_unique<ResItemInfoMessage>();
      left->op = 3;
      left->item = inventory_test::item(900, EquipXilianUI::LUCK_CHARM, 1);
      deliver(std::move(left));
    };
    if (propsFirst) spend();
    deliverPiece(answer(kPiece, 0));  // the step failed
    if (!propsFirst) spend();
    // This press succeeds only if the failed step gave the button back. The choice of 3 has by now
    // dropped to the 1 still held, so the rate is 95 + 10 = 105 and the request carries one charm.
    ASSERT_TRUE(press(popup, EquipXilianUI::STRENGTHEN_TAG));
    EXPECT_EQ(popup->getOwned(), 1);
    EXPECT_EQ(popup->getChosen(), 1);
    EXPECT_TRUE(UiHarness::showsText(popup, "当前拥有幸运护符:1"));
    EXPECT_EQ(popup->getRateLabel()->getString(), "当前强化成功率为：105%");
    auto requests = sent<ReqIntensifyEquipMessage>();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back()->charmCount, 1);
    // Popup and charms are cleared away so that the second order starts from the same state as the
    // first.
    popup->closeLayer();
    ui.settle();
    auto gone = std::make_unique<ResDelGoodsMessage>();
    gone->kind = 2;
    gone->ids = {900};
    deliver(std::move(gone));
  }
}

// A strengthen from the details popup: the piece's new score and main attribute show there.
TEST_F(EquipXilianUITest, TheDetailsPopupShowsTheStrengthenedPiece) {
  auto made = piece();
  made->mainAttrType = 13;
  made->mainAttrValue = 100;
  EquipmentDetailsUI* details = ui.open(EquipmentDetailsUI::create(givePiece(std::move(made)), true, false, 0, false));
  ASSERT_NE(details, nullptr);
  EXPECT_TRUE(UiHarness::showsText(details, "攻击+100"));
  ASSERT_TRUE(press(details, EquipmentDetailsUI::STRENGTHEN_TAG));
  engine.advance(0.15);
  auto* popup = UiHarness::findPopup<EquipXilianUI>();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(press(popup, EquipXilianUI::STRENGTHEN_TAG));
  // The answer changes score and main attribute together with the level, since the details popup
  // is checked for both new figures.
  auto rose = answer(kPiece, 1);
  rose->score = 150;
  rose->mainAttrType = 13;
  rose->mainAttrValue = 105;
  deliverPiece(std::move(rose));
  auto* dialog = UiHarness::findPopup<MessageUI>();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(ui.pressButton(dialog, MessageUI::OK_TAG));
  ui.settle();
  ASSERT_EQ(UiHarness::findPopup<EquipXilianUI>(), nullptr);
  EXPECT_TRUE(UiHarness::showsText(details, "攻击+105"));
  EXPECT_TRUE(UiHarness::showsText(details, "150"));
  // The old figures must be gone, which shows that the texts were replaced and not added beside
  // the new ones.
  EXPECT_FALSE(UiHarness::showsText(details, "攻击+100"));
  EXPECT_FALSE(UiHarness::showsText(details, "120"));
}

TEST_F(EquipXilianUITest, TheButtonComesBackAfterFiveSecondsWithoutAnAnswer) {
  EquipXilianUI* popup = open();
  ASSERT_TRUE(press(popup, EquipXilianUI::STRENGTHEN_TAG));
  // Stops half a second short of the limit, then passes it by half a second, so the button is seen
  // on both sides of the moment.
  engine.advance(EquipXilianUI::REENABLE_SECONDS - 0.5);
  EXPECT_FALSE(popup->getStrengthenButton()->isEnabled());
  engine.advance(1.0);
  EXPECT_TRUE(popup->getStrengthenButton()->isEnabled());
  ASSERT_TRUE(press(popup, EquipXilianUI::STRENGTHEN_TAG));
  EXPECT_EQ(sent<ReqIntensifyEquipMessage>().size(), 2u);
}

TEST_F(EquipXilianUITest, ARefusedStrengtheningGivesTheButtonBackAtOnce) {
  EquipXilianUI* popup = open();
  ASSERT_TRUE(press(popup, EquipXilianUI::STRENGTHEN_TAG));
  EXPECT_FALSE(popup->getStrengthenButton()->isEnabled());
  // No engine time passes between the press and the refusal, so it is the message and not the
  // timer that enables the button.
  auto refusal = std::make_unique<ResMsgCodeMessage>();
  refusal->code = 1001;
  deliver(std::move(refusal));
  EXPECT_TRUE(popup->getStrengthenButton()->isEnabled());
}

TEST_F(EquipXilianUITest, TheTopLevelSaysSoAndCannotBeStrengthened) {
  EquipXilianUI* popup = open(2);  // no row for step 3
  EXPECT_TRUE(popup->isTopLevel());
  EXPECT_FALSE(popup->getStrengthenButton()->isEnabled());
  EXPECT_TRUE(UiHarness::showsText(popup, "已强化到最高等级"));
  // The result of the press is left unchecked; what counts is that no request goes out.
  press(popup, EquipXilianUI::STRENGTHEN_TAG);
  EXPECT_TRUE(sent<ReqIntensifyEquipMessage>().empty());
}

TEST_F(EquipXilianUITest, AnAnswerAfterTheCloseButtonFindsNoPopup) {
  EquipXilianUI* popup = open();
  ASSERT_TRUE(press(popup, EquipXilianUI::STRENGTHEN_TAG));
  ASSERT_TRUE(press(popup, EquipXilianUI::CLOSE_TAG));
  // Once this settles the popup is gone, so its pointer is not used again below.
  ui.settle();
  EXPECT_EQ(UiHarness::findPopup<EquipXilianUI>(), nullptr);
  deliverPiece(answer(kPiece, 1));
  // Six seconds outlast the re-enable delay, so a timer that survived the popup would fire within
  // this step.
  engine.advance(6.0);
  EXPECT_EQ(dialogs(), 0u);
  // One close without a success is recorded, and the late risen level adds nothing to it.
  EXPECT_EQ(closedWith, (std::vector<bool>{false}));
}

}  // namespace
