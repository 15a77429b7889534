/*
 * Exercises the pill popup for each kind of pill: moving points, allotting free points, a random
 * draw and a fixed gain. A test sets the player, opens the popup by configuration id and presses
 * its buttons, then checks the pending choice, the tips and, with a captured link, the requests
 * sent. Server answers are delivered as message codes or a draw result, and the popup closes by
 * action only on the success code.
 */
#include <gtest/gtest.h>

#include "CharacterViewsSupport.h"
#include "character/DanMedicinePropUI.h"
#include "net/SocketThread.h"
#include "platform/labels/Label.h"
#include "protocol/BackpackMessages.h"
#include "support/NodeFinder.h"

namespace {

using character_test::CharacterViewTest;
using character_test::Player;
using testing_support::UiHarness;

// Requests must carry this object id; the configuration id only selects the kind of pill.
constexpr long long kObjectId = 880001;

class DanMedicinePropUITest : public CharacterViewTest {
 protected:
  void SetUp() override {
    CharacterViewTest::SetUp();
    // Matches the VIP level 1 given by givePlayer, so a pill without a record of its own has 5
    // uses left.
    setVipMedicine(1, 5);
    // The popup's refusal tips are compared with these texts, and TearDown drops the table, so
    // they are set for every test.
    setCodeText(1009, "该资质已为0，不能再降低");
    setCodeText(7004, "丹药使用次数不足");
  }

  // Aptitudes 悟性 38, 根骨 39, 胆识 40, 福缘 41. Setting the player sends requests of its own, so
  // a test that captures the link sets the player before it starts capturing.
  static void givePlayer(std::vector<std::pair<int16_t, int64_t>> aptitudes = {{38, 6}, {39, 1}, {40, 0}, {41, 9}},
                         std::vector<std::pair<int32_t, int8_t>> uses = {}) {
    Player p;
    p.vip = 1;
    p.attributes = std::move(aptitudes);
    p.uses = std::move(uses);
    setPlayer(p);
  }
  DanMedicinePropUI* open(int configId) { return ui.open(DanMedicinePropUI::create(kObjectId, configId)); }
  // The result says that the button could be pressed, not that the choice changed. A refused step
  // still returns true, so the tests check getChange or the tip as well.
  bool add(DanMedicinePropUI* popup, int id) { return ui.pressButton(popup, DanMedicinePropUI::ADD_TAG_BASE + id); }
  bool reduce(DanMedicinePropUI* popup, int id) { return ui.pressButton(popup, DanMedicinePropUI::REDUCE_TAG_BASE + id); }
  static std::string labelText(DanMedicinePropUI* popup, int tag) {
    auto* label = dynamic_cast<platform::Label*>(testing_support::findByTag(popup, tag));
    return label != nullptr ? label->getString() : "<none>";
  }
  // The order of the list is kept, so comparing the pairs also checks the order on the wire.
  static std::vector<std::pair<int, int>> pairs(const std::vector<std::unique_ptr<AptitudeInfo>>& list) {
    std::vector<std::pair<int, int>> out;
    for (const auto& info : list) out.emplace_back(info->type, info->value);
    return out;
  }
};

TEST_F(DanMedicinePropUITest, ThePillKindGoesByConfiguration) {
  using Kind = DanMedicinePropUI::Kind;
  const struct {
    int config;
    Kind kind;
    int own;
  } cases[] = {{20001, Kind::MoveFive, 0}, {20002, Kind::MoveThree, 0}, {20003, Kind::FreePoints, 0}, {20004, Kind::Random, 0},
               {20011, Kind::Fixed, 38},   {20012, Kind::Fixed, 39},    {20013, Kind::Fixed, 41},      {20014, Kind::Fixed, 40},
               {20005, Kind::None, 0},     {20015, Kind::None, 0}};
  // The fixed pills do not follow the order of the ids: 20013 belongs to 41 and 20014 to 40. The
  // unlisted neighbours 20005 and 20015 give no kind and no aptitude.
  for (const auto& c : cases) {
    EXPECT_EQ(DanMedicinePropUI::kindOf(c.config), c.kind) << c.config;
    EXPECT_EQ(DanMedicinePropUI::fixedAptitude(c.config), c.own) << c.config;
  }
}

TEST_F(DanMedicinePropUITest, TheUsesLeftComeFromTheVipTableOrThePillsOwnRecord) {
  givePlayer();
  DanMedicinePropUI* plain = open(20001);
  EXPECT_EQ(plain->getUsesLeft(), 5);
  // The first popup is closed and settled before the player changes, so the second one is opened
  // afresh.
  plain->closeLayer();
  ui.settle();
  // The record of 20002 stands first with 1 use left; getting 2 shows that the record is found by
  // the pill's id and not by position.
  givePlayer({{38, 6}}, {{20002, 1}, {20001, 2}});
  DanMedicinePropUI* recorded = open(20001);
  EXPECT_EQ(recorded->getUsesLeft(), 2);
  EXPECT_TRUE(UiHarness::showsText(recorded, "2"));
}

TEST_F(DanMedicinePropUITest, AMovePillTakesOneGainAndOneLossAndSendsThemInWireOrder) {
  givePlayer();
  testing_support::CapturedLink link;
  ASSERT_TRUE(link.connected());
  DanMedicinePropUI* popup = open(20001);
  ASSERT_TRUE(ui.pressButton(popup, DanMedicinePropUI::USE_TAG));
  EXPECT_TRUE(tipShown("有剩余属性未分配"));

  ASSERT_TRUE(reduce(popup, 40));  // 胆识 is 0
  EXPECT_TRUE(tipShown("该资质已为0，不能再降低"));
  EXPECT_EQ(popup->getLossChoice(), -1);
  ASSERT_TRUE(reduce(popup, 39));  // 根骨 is 1: allowed
  // Only a value of 0 is refused. With 1 held, the full loss of 2 is still accepted as a choice.
  EXPECT_EQ(popup->getChange(39), -2);
  ASSERT_TRUE(add(popup, 39));  // the gain moves onto the loss: the loss goes
  EXPECT_EQ(popup->getLossChoice(), -1);
  EXPECT_EQ(popup->getChange(39), 5);
  EXPECT_FALSE(popup->isBothChosen());
  ASSERT_TRUE(add(popup, 41));  // a second gain replaces the first
  EXPECT_EQ(popup->getChange(39), 0);
  ASSERT_TRUE(reduce(popup, 38));
  EXPECT_TRUE(popup->isBothChosen());
  EXPECT_EQ(popup->getChange(41), 5);
  EXPECT_EQ(popup->getChange(38), -2);

  ASSERT_TRUE(ui.pressButton(popup, DanMedicinePropUI::USE_TAG));
  ASSERT_TRUE(ui.pressButton(popup, DanMedicinePropUI::USE_TAG));  // once sent, nothing more
  const auto requests = sent<ReqUseGoodsMessage>(link);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0]->itemId, kObjectId);
  // The gain on 41 was chosen before the loss on 38, yet 38 goes out first, so the wire order does
  // not follow the order of the presses.
  EXPECT_EQ(pairs(requests[0]->aptitudes), (std::vector<std::pair<int, int>>{{38, -2}, {41, 5}}));

  deliverCode(DanMedicinePropUI::SUCCESS_CODE);
  EXPECT_TRUE(popup->isClosedByAction());
}

TEST_F(DanMedicinePropUITest, AMovePillWithoutUsesLeftIsRefused) {
  givePlayer({{38, 6}, {39, 1}, {40, 0}, {41, 9}}, {{20002, 0}});
  // The link is up, so the empty list at the end shows that the popup itself held the request
  // back.
  testing_support::CapturedLink link;
  ASSERT_TRUE(link.connected());
  DanMedicinePropUI* popup = open(20002);
  ASSERT_TRUE(add(popup, 38));
  // This pill moves 3 up and 1 down, where 20001 moves 5 up and 2 down.
  EXPECT_EQ(popup->getChange(38), 3);
  ASSERT_TRUE(reduce(popup, 41));
  EXPECT_EQ(popup->getChange(41), -1);
  ASSERT_TRUE(ui.pressButton(popup, DanMedicinePropUI::USE_TAG));
  EXPECT_TRUE(tipShown("丹药使用次数不足"));
  EXPECT_TRUE(sent<ReqUseGoodsMessage>(link).empty());
}

TEST_F(DanMedicinePropUITest, TheFreePointsPillAllotsTwoPoints) {
  givePlayer();
  testing_support::CapturedLink link;
  ASSERT_TRUE(link.connected());
  DanMedicinePropUI* popup = open(20003);
  ASSERT_TRUE(reduce(popup, 38));  // nothing to take back
  EXPECT_EQ(popup->getChange(38), 0);
  ASSERT_TRUE(add(popup, 38));
  // One of the two points is still free, so the use is refused with a tip and nothing is sent yet.
  ASSERT_TRUE(ui.pressButton(popup, DanMedicinePropUI::USE_TAG));
  EXPECT_TRUE(tipShown("有剩余属性未分配"));
  ASSERT_TRUE(add(popup, 40));
  ASSERT_TRUE(add(popup, 41));  // a third point is not there
  EXPECT_EQ(popup->getChange(41), 0);
  EXPECT_EQ(popup->getPointsLeft(), 0);
  EXPECT_EQ(testing_support::findByName(popup, "labFreeVec2") != nullptr, true);

  ASSERT_TRUE(ui.pressButton(popup, DanMedicinePropUI::USE_TAG));
  ASSERT_TRUE(ui.pressButton(popup, DanMedicinePropUI::USE_TAG));  // once sent, nothing more
  const auto requests = sent<ReqUseAptitudeMessage>(link);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(pairs(requests[0]->aptitudes), (std::vector<std::pair<int, int>>{{38, 1}, {40, 1}}));
  // The popup books the points as soon as the request is sent, before any answer: no points remain
  // and 38 shows 6 + 1 = 7.
  EXPECT_EQ(popup->getFreePoints(), 0);
  EXPECT_EQ(popup->getShown(38), 7);

  deliverCode(DanMedicinePropUI::SUCCESS_CODE);
  EXPECT_TRUE(popup->isClosedByAction());
}

TEST_F(DanMedicinePropUITest, AFreePointsUseTheLinkRefusesKeepsTheAllottedPoints) {
  givePlayer();
  // No link is captured here, so the send must fail. The test depends on that, hence the check
  // before the popup opens.
  ASSERT_EQ(SocketThread::getInstance()->connected.load(), 0);
  DanMedicinePropUI* popup = open(20003);
  ASSERT_TRUE(add(popup, 38));
  ASSERT_TRUE(add(popup, 38));
  ASSERT_TRUE(ui.pressButton(popup, DanMedicinePropUI::USE_TAG));
  // After the failed send both points are still allotted to 38 and its shown value stays at 6, so
  // the player can press use again.
  EXPECT_EQ(popup->getFreePoints(), 2);
  EXPECT_EQ(popup->getChange(38), 2);
  EXPECT_EQ(popup->getShown(38), 6);
}

TEST_F(DanMedicinePropUITest, TheRandomDrawLessTheWornTokensBonusIsShown) {
  givePlayer();
  testing_support::CapturedLink link;
  ASSERT_TRUE(link.connected());
  // The token is worn before the draw arrives, because its bonus is taken off the drawn values.
  TokenManager::WeardToken = std::make_unique<TokenInfo>();
  for (auto [kind, value] : {std::pair<int, int>{38, 2}, {41, 4}}) {
    TokenManager::WeardToken->aptitudes.push_back(std::make_unique<AptitudeInfo>());
    TokenManager::WeardToken->aptitudes.back()->type = static_cast<int8_t>(kind);
    TokenManager::WeardToken->aptitudes.back()->value = value;
  }
  DanMedicinePropUI* popup = open(20004);
  // Opening the popup is enough to ask for the draw; no button has been pressed.
  const auto asked = sent<ReqRanAptitudeMessage>(link);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]->itemId, kObjectId);

  auto draw = std::make_unique<ResRanAptitudeMessage>();
  // Less the token, 38 gives 5 - 2 = 3 and 41 gives 4 - 4 = 0, which leaves its label empty. 39
  // has no bonus and keeps its 1. Type 7 is not one of the four aptitudes and must not disturb
  // them.
  for (auto [kind, value] : {std::pair<int, int>{38, 5}, {41, 4}, {39, 1}, {7, 9}}) {
    draw->aptitudes.push_back(std::make_unique<AptitudeInfo>());
    draw->aptitudes.back()->type = static_cast<int8_t>(kind);
    draw->aptitudes.back()->value = value;
  }
  deliver(std::move(draw));
  EXPECT_TRUE(tipShown("使用丹药成功"));
  EXPECT_EQ(labelText(popup, DanMedicinePropUI::GAIN_TAG_BASE + 38), "+3");
  EXPECT_EQ(labelText(popup, DanMedicinePropUI::GAIN_TAG_BASE + 41), "");
  EXPECT_EQ(labelText(popup, DanMedicinePropUI::GAIN_TAG_BASE + 39), "+1");
  ASSERT_TRUE(ui.pressButton(popup, DanMedicinePropUI::CANCEL_TAG));
  // Cancelling does not count as closing by action; that flag is kept for a successful use.
  EXPECT_FALSE(popup->isClosedByAction());
}

TEST_F(DanMedicinePropUITest, AFixedPillShowsItsPointAlreadyGiven) {
  givePlayer();
  DanMedicinePropUI* popup = open(20013);
  // The player holds 9 and the pill's point is counted as part of it, so the label shows 9 - 1 = 8
  // with "+1" beside it. The other aptitudes keep their value and have an empty gain label.
  EXPECT_EQ(labelText(popup, DanMedicinePropUI::VALUE_TAG_BASE + 41), "8");
  EXPECT_EQ(labelText(popup, DanMedicinePropUI::AFTER_VALUE_TAG_BASE + 41), "8");
  EXPECT_EQ(labelText(popup, DanMedicinePropUI::GAIN_TAG_BASE + 41), "+1");
  EXPECT_EQ(labelText(popup, DanMedicinePropUI::AFTER_VALUE_TAG_BASE + 38), "6");
  EXPECT_EQ(labelText(popup, DanMedicinePropUI::GAIN_TAG_BASE + 38), "");
}

TEST_F(DanMedicinePropUITest, LeavingTakesOffOnlyThePopupsOwnHandlers) {
  int otherCalls = 0;
  // A second handler for the same code under another name: it must still run after the popup has
  // removed its own.
  uiScene()->registerMsgCodeHandle(
      MessageCodeHandle(DanMedicinePropUI::SUCCESS_CODE, [&otherCalls] { ++otherCalls; }, "backpackUse"));
  givePlayer();
  // The reference keeps the popup alive after it has left the scene, so its flag can still be read
  // at the end.
  platform::RefPtr<DanMedicinePropUI> popup(open(20001));
  ASSERT_TRUE(ui.pressButton(popup.get(), DanMedicinePropUI::CANCEL_TAG));
  ui.settle();
  deliverCode(DanMedicinePropUI::SUCCESS_CODE);
  EXPECT_EQ(otherCalls, 1);
  EXPECT_FALSE(popup->isClosedByAction());
  // The handler captures a local counter by reference, so it must be gone before the test returns.
  uiScene()->removeMsgCodeHandle("backpackUse");
}

}  // namespace

