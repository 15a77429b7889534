/*
 * Tests the forge popup, which shows one offered piece that the player can forge for smelt points
 * or replace by a refresh. Offers come as ResEverydayEquipMessage, and the next offer also serves
 * as the answer to a ReqForgeEquipMessage, whose op is 0 to forge and 1 to refresh. Before it
 * sends, the popup checks for an offer, then the points, then room in the backpack. A free refresh
 * goes out at once, while a paid one opens FriendPromptUI first.
 */
#include <gtest/gtest.h>

#include "SmeltTestSupport.h"
#include "inventory/EquipMakeUI.h"
#include "platform/labels/Label.h"
#include "protocol/ChatMessages.h"
#include "protocol/EquipMessages.h"
#include "protocol/PlayerMessages.h"
#include "social/FriendPromptUI.h"
#include "uikit/PendingRequest.h"
#include "uikit/WaitProgress.h"

namespace {

using inventory_test::equip;
using inventory_test::slotRow;
using smelt_test::SmeltTest;
using testing_support::UiHarness;

class EquipMakeUITest : public SmeltTest {
 protected:
  // Rows 1001 purple (type 4) and 1002 orange (type 5) with a main attack line; 1003 stays green.
  void SetUp() override {
    SmeltTest::SetUp();
    setRow(slotRow(1), "type", 4);
    setRow(slotRow(2), "type", 5);
    setRow(slotRow(2), "type1", 13);
    setRow(slotRow(2), "number1", 88);
    // Gives the backpack room for ten pieces, so the check for a full one does not stop the forges
    // below.
    EquipManager::setBagCount(10);
  }
  // An offer is delivered like any server message, so it reaches a popup that is already open as
  // well as one opened later.
  static void offer(int configId, int score = 0, std::vector<std::pair<int8_t, int32_t>> extras = {}) {
    auto message = std::make_unique<ResEverydayEquipMessage>();
    message->equipConfigId = configId;
    message->score = score;
    for (const auto& [type, value] : extras) {
      auto line = std::make_unique<AddAttribute>();
      line->type = type;
      line->value = value;
      message->extraAttrs.push_back(std::move(line));
    }
    deliver(std::move(message));
  }
  EquipMakeUI* open() { return ui.open(EquipMakeUI::create()); }
  bool press(EquipMakeUI* popup, int tag) {
    const bool pressed = ui.pressButton(popup, tag);
    engine.advance(0.9);  // the button's pause
    return pressed;
  }
};

// Only types 4 and 5 have a price. The popup reads a cost of 0 as nothing to forge, not as a free
// piece.
TEST_F(EquipMakeUITest, OnlyPurpleAndOrangeOffersCostSmeltPoints) {
  const struct {
    int type;
    int cost;
  } cases[] = {{1, 0}, {2, 0}, {3, 0}, {4, 700}, {5, 1500}, {6, 0}};
  for (const auto& c : cases) EXPECT_EQ(EquipMakeUI::forgeCost(c.type), c.cost) << c.type;
}

// A green offer after a purple one would otherwise be forged for the purple price.
TEST_F(EquipMakeUITest, AnOfferNeitherPurpleNorOrangeCostsNothingAfterAPurpleOne) {
  offer(slotRow(1));
  setSmeltValue(5000);
  EquipMakeUI* popup = open();
  EXPECT_EQ(popup->getCost(), 700);
  offer(slotRow(3));
  popup->refresh();
  EXPECT_EQ(popup->getCost(), 0);
  EXPECT_TRUE(UiHarness::showsText(popup, "打造所需熔炼值：0（当前拥有5000）"));
  // The 5000 points would pay for any offer, yet the press is refused because the cost is 0.
  ASSERT_TRUE(press(popup, EquipMakeUI::FORGE_TAG));
  EXPECT_TRUE(tipShown("失败：没有可供打造的装备！"));
  EXPECT_TRUE(sent<ReqForgeEquipMessage>().empty());
}

// The rows sit on the limits: 1499 points fall short of 1500 while 1500 are enough, and ten pieces
// of ten are too many while nine still leave room. Where two reasons hold at once, the earlier
// check gives the tip, and an empty text means the forge may go ahead.
TEST_F(EquipMakeUITest, TheForgeChecksRunInOrder) {
  const struct {
    const char* what;
    int cost;
    int64_t smelt;
    size_t held;
    int capacity;
    const char* tip;
  } cases[] = {
      {"no offer comes before a full backpack", 0, 0, 10, 10, "失败：没有可供打造的装备！"},
      {"too few points come before a full backpack", 1500, 1499, 10, 10, "失败：熔炼值不够!"},
      {"a full backpack", 1500, 1500, 10, 10, "失败：背包已满!"},
      {"room and points", 1500, 1500, 9, 10, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(EquipMakeUI::forgeRefusal(c.cost, c.smelt, c.held, c.capacity), c.tip) << c.what;
}

TEST_F(EquipMakeUITest, AnOrangeOfferIsForgedWithExactlyItsCostAndTheAnswerNamesThePiece) {
  offer(slotRow(2), 640);
  setSmeltValue(1499);
  EquipMakeUI* popup = open();
  EXPECT_TRUE(UiHarness::showsText(popup, "Lv10青铜护腕"));
  EXPECT_TRUE(UiHarness::showsText(popup, "攻击+88"));
  EXPECT_TRUE(UiHarness::showsText(popup, "640"));
  bool forged = false;
  popup->m_CloseCallback = [&forged](bool result) { forged = result; };
  ASSERT_TRUE(press(popup, EquipMakeUI::FORGE_TAG));
  EXPECT_TRUE(tipShown("失败：熔炼值不够!"));
  // The popup is not refreshed here, so the press itself has to read the current points.
  setSmeltValue(1500);
  ASSERT_TRUE(press(popup, EquipMakeUI::FORGE_TAG));
  auto requests = sent<ReqForgeEquipMessage>();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0]->op, 0);
  ASSERT_NE(WaitProgress::getInstance(), nullptr);
  // In this test the spinner counts as shown while it has a parent node, and as closed once it has
  // none.
  EXPECT_NE(WaitProgress::getInstance()->getParent(), nullptr);

  // The answer already describes the next piece, of row 1. The tip must still name the forged one,
  // so the popup has to take that name from the offer it held before.
  offer(slotRow(1));  // the next offer
  EXPECT_TRUE(tipShown("获得新装备：Lv10青铜护腕"));
  EXPECT_EQ(WaitProgress::getInstance()->getParent(), nullptr) << "the spinner closed";
  EXPECT_EQ(popup->getOfferedId(), slotRow(1));
  ASSERT_TRUE(ui.pressClose(popup));
  // The close callback reports true because a piece was forged while the popup was open.
  EXPECT_TRUE(forged);
}

TEST_F(EquipMakeUITest, NonZeroExtraLinesFillTheGridInTheirOrder) {
  // The label index is the line's type less one. Type 1 is sent with value 0 and type 3 is not
  // sent at all, so both labels stay hidden.
  offer(slotRow(1), 0, {{1, 0}, {2, 12}, {4, 5}});
  EquipMakeUI* popup = open();
  platform::Label* strength = popup->getExtraLabel(0);
  platform::Label* constitution = popup->getExtraLabel(1);
  platform::Label* endurance = popup->getExtraLabel(3);
  EXPECT_FALSE(strength->isVisible());
  EXPECT_FALSE(popup->getExtraLabel(2)->isVisible());
  EXPECT_EQ(constitution->getString(), "体质+12");
  // Visible lines close up: type 2 takes the first place of the row at x 33 and type 4 the next at
  // x 180, with no gaps for the hidden ones.
  EXPECT_EQ(constitution->getPosition(), platform::Vec2(33, 121));
  EXPECT_EQ(endurance->getString(), "耐力+5");
  EXPECT_EQ(endurance->getPosition(), platform::Vec2(180, 121));
}

TEST_F(EquipMakeUITest, WithoutAnOfferTheFirstTextsStayAndAFreeRefreshAsksForOne) {
  PlayerManager::getCurrentPlayer()->counters[2] = 1;
  EquipMakeUI* popup = open();
  // These are the texts the popup starts with, and they stay until an offer arrives. The 2 is not
  // taken from the counter, which is 1 here.
  EXPECT_TRUE(UiHarness::showsText(popup, "今日还可以免费刷新次数：2"));
  EXPECT_TRUE(UiHarness::showsText(popup, "打造所需熔炼值：0(当前拥有0)"));
  ASSERT_TRUE(press(popup, EquipMakeUI::FORGE_TAG));
  EXPECT_TRUE(tipShown("失败：没有可供打造的装备！"));
  ASSERT_TRUE(press(popup, EquipMakeUI::REFRESH_TAG));
  EXPECT_EQ(UiHarness::findPopup<FriendPromptUI>(), nullptr);
  ASSERT_EQ(sent<ReqForgeEquipMessage>().size(), 1u);
  offer(slotRow(1));
  EXPECT_EQ(popup->getCost(), 700);
}

TEST_F(EquipMakeUITest, AFreeRefreshSendsAtOnceAndAPaidOneAsksFirst) {
  PlayerManager::getCurrentPlayer()->counters[2] = 1;
  offer(slotRow(1));
  EquipMakeUI* popup = open();
  EXPECT_TRUE(UiHarness::showsText(popup, "今日免费刷新次数：1"));
  ASSERT_TRUE(press(popup, EquipMakeUI::REFRESH_TAG));
  auto requests = sent<ReqForgeEquipMessage>();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0]->op, 1);
  EXPECT_EQ(UiHarness::findPopup<FriendPromptUI>(), nullptr);

  auto used = std::make_unique<ResAttbuteMessage>();
  used->attrId = EquipMakeUI::FREE_REFRESH_ATTRIBUTE;
  used->value = -1;
  deliver(std::move(used));
  // The attribute message alone brings the free refreshes to 0; the popup need not be reopened for
  // the next press to be a paid one.
  EXPECT_EQ(popup->getFreeRefreshes(), 0);
  ASSERT_TRUE(press(popup, EquipMakeUI::REFRESH_TAG));
  auto* prompt = UiHarness::findPopup<FriendPromptUI>();
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(prompt->getMode(), EquipMakeUI::PAID_REFRESH_MODE);
  // Still just the free request: the paid refresh waits for the player's answer to the prompt.
  EXPECT_EQ(sent<ReqForgeEquipMessage>().size(), 1u);

  // An offer that comes while another request waits redraws the popup and leaves that wait's spinner up.
  PendingRequest other;
  // This request waits for a different message, so the offer delivered next must not be taken for
  // its answer.
  ASSERT_TRUE(other.send(std::make_unique<ReqRefrensTimeMessage>(), AwaitedAnswer().answer(ResRefrensTimeMessage::_ID)));
  offer(slotRow(2));
  EXPECT_EQ(popup->getOfferedId(), slotRow(2));
  ASSERT_NE(WaitProgress::getInstance(), nullptr);
  EXPECT_NE(WaitProgress::getInstance()->getParent(), nullptr);
  EXPECT_TRUE(other.isPending());
  // Nothing in this test answers the request, so its wait is ended here.
  other.cancel();
}

}  // namespace
