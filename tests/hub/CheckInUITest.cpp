/*
 * Tests the monthly check-in page, both its stamp position functions and the built page with its
 * button. Attribute 60 tells whether today's check-in is done and 62 holds the next day to sign;
 * build sets both before it creates the page. A press sends the request and turns the button off,
 * a success message with the check-in's tag adds today's stamp, and a message code gives the
 * button back.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "HubTestSupport.h"
#include "SentRequests.h"
#include "hub/CheckInUI.h"
#include "protocol/ChatMessages.h"
#include "support/NodeFinder.h"

namespace {

using hub_test::HubTest;

class CheckInUITest : public HubTest {
 protected:
  CheckInUI* build(int64_t doneToday, int64_t nextDay) {
    PlayerManager::setAttribute(60, doneToday);
    PlayerManager::setAttribute(62, nextDay);
    platform::Node* page = platform::Node::create();
    page->setContentSize(platform::Size(680, 650));
    uiScene()->addChild(page);
    return CheckInUI::create(page);
  }
  // Keeps the order of the children, so a stamp added by a confirmation comes last; the check on
  // drawn.back() relies on that.
  static std::vector<platform::Vec2> stamps(CheckInUI* page) {
    std::vector<platform::Vec2> out;
    for (platform::Node* child : page->getChildren()) {
      if (child->getTag() == CheckInUI::STAMP_TAG || child->getTag() == CheckInUI::TODAY_STAMP_TAG) out.push_back(child->getPosition());
    }
    return out;
  }
  static void succeed(int op) {
    auto message = std::make_unique<ResSucceedMessage>();
    message->tag = op;
    MessageHandleManager::getInstance()->recv(std::move(message));
  }
};

TEST_F(CheckInUITest, StampsStandSixToARowFromTheTopAndADayBelowOneHasNone) {
  const struct {
    int64_t doneToday;
    int64_t nextDay;
    size_t count;
  } cases[] = {{0, 1, 0}, {1, 1, 30}, {0, 8, 7}, {1, 8, 7}, {0, 30, 29}, {0, 45, 29}, {0, 0, 0}, {0, -4, 0}, {1, 0, 0}, {1, -4, 0}};
  // The count is the next day minus one, so 8 gives 7, and it stops at 29 for days beyond 30. A
  // next day of 1 is the special case: with today done the round is complete and all 30 show,
  // otherwise none.
  for (const auto& c : cases) {
    EXPECT_EQ(CheckInUI::stampPositions(c.doneToday, c.nextDay).size(), c.count) << c.doneToday << " " << c.nextDay;
  }
  const auto seven = CheckInUI::stampPositions(0, 8);
  EXPECT_EQ(seven.front(), platform::Vec2(88, 580));
  EXPECT_EQ(seven[5], platform::Vec2(593, 580));
  // The seventh stamp starts the second row, 110 points lower. The thirtieth ends the fifth row at
  // 580 - 4 * 110 = 140.
  EXPECT_EQ(seven[6], platform::Vec2(88, 470));
  EXPECT_EQ(CheckInUI::stampPositions(1, 1).back(), platform::Vec2(593, 140));

  const struct {
    int64_t nextDay;
    platform::Vec2 at;
  } today[] = {{9, {190, 472}}, {2, {88, 583}}, {1, {598, 139}}, {31, {496, 139}}};
  // Today's stamp belongs to the day before the next one: 9 gives day 8, second in the second row.
  // 1 wraps round to day 30, while 31 is held to day 29, the same limit as above.
  for (const auto& c : today) EXPECT_EQ(CheckInUI::todayStampPosition(c.nextDay), c.at) << c.nextDay;
  EXPECT_EQ(CheckInUI::todayStampPosition(0), std::nullopt);
}

TEST_F(CheckInUITest, ADayBelowOneStampsNothingEvenAfterTodaysCheckIn) {
  CheckInUI* page = build(1, 0);
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(stamps(page).empty());
  EXPECT_FALSE(page->getButton()->isEnabled());

  CheckInUI* open = build(0, -2);
  engine.advance(0.05);
  ASSERT_TRUE(ui.pressButton(open, CheckInUI::BUTTON_TAG));
  PlayerManager::setAttribute(60, 1);
  succeed(CheckInUI::OP_CHECK_IN);
  // The page counts as stamped although a day below one has no place to draw a stamp.
  EXPECT_TRUE(open->isStamped());
  EXPECT_TRUE(stamps(open).empty());
}

TEST_F(CheckInUITest, CheckingInSendsTheRequestAndTheConfirmationStampsTheDayOnce) {
  testing_support::CapturedLink link;
  ASSERT_TRUE(link.connected());
  CheckInUI* page = build(0, 8);
  ASSERT_NE(page, nullptr);
  engine.advance(0.05);
  EXPECT_EQ(stamps(page).size(), 7u);
  ASSERT_TRUE(page->getButton()->isEnabled());
  ASSERT_TRUE(ui.pressButton(page, CheckInUI::BUTTON_TAG));
  EXPECT_FALSE(page->getButton()->isEnabled());
  EXPECT_EQ(hub_test::sentOf<ReqMySignInMessage>(link).size(), 1u);
  // Nothing is stamped on the press alone; the page waits for the server's confirmation.
  EXPECT_EQ(stamps(page).size(), 7u);

  // Another operation is not the check-in's answer.
  succeed(25);
  EXPECT_FALSE(page->isStamped());
  PlayerManager::setAttribute(60, 1);
  // The next day moves on before the confirmation arrives, so the new stamp lands on day 8.
  PlayerManager::setAttribute(62, 9);
  succeed(CheckInUI::OP_CHECK_IN);
  EXPECT_TRUE(page->isStamped());
  auto drawn = stamps(page);
  ASSERT_EQ(drawn.size(), 8u);
  EXPECT_EQ(drawn.back(), platform::Vec2(190, 472));
  EXPECT_FALSE(page->getButton()->isEnabled());
  // A repeated confirmation must not draw a second stamp for the same day.
  succeed(CheckInUI::OP_CHECK_IN);
  EXPECT_EQ(stamps(page).size(), 8u);
}

TEST_F(CheckInUITest, ARefusedCheckInGivesTheButtonBackAndTheNextPressSendsAgain) {
  testing_support::CapturedLink link;
  ASSERT_TRUE(link.connected());
  CheckInUI* page = build(0, 8);
  engine.advance(0.05);
  ASSERT_TRUE(ui.pressButton(page, CheckInUI::BUTTON_TAG));
  ASSERT_FALSE(page->getButton()->isEnabled());
  auto refusal = std::make_unique<ResMsgCodeMessage>();
  refusal->code = 1002;
  MessageHandleManager::getInstance()->recv(std::move(refusal));
  // The refusal carries a code and no operation tag here, yet it must unlock the button, or the
  // player could not try again.
  EXPECT_TRUE(page->getButton()->isEnabled());
  EXPECT_FALSE(page->isStamped());
  ASSERT_TRUE(ui.pressButton(page, CheckInUI::BUTTON_TAG));
  EXPECT_EQ(hub_test::sentOf<ReqMySignInMessage>(link).size(), 2u);
}

TEST_F(CheckInUITest, APageBuiltAfterTodaysCheckInStartsStampedWithTheButtonOff) {
  CheckInUI* page = build(1, 1);
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->isStamped());
  EXPECT_FALSE(page->getButton()->isEnabled());
  EXPECT_EQ(stamps(page).size(), 30u);
  // The same next day without today's check-in is the start of a round: no stamps, and the button
  // is on.
  CheckInUI* fresh = build(0, 1);
  EXPECT_TRUE(stamps(fresh).empty());
  EXPECT_TRUE(fresh->getButton()->isEnabled());
  EXPECT_EQ(CheckInUI::create(nullptr), nullptr);
}

}  // namespace
