// The battle's popups: the challenge purchase, the quick battle, the sweep result, the battle
// statistics with their level estimate, and the offline report.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BattleViewRig.h"
#include "battle/BattleStatisticsUI.h"
#include "battle/OffLineBattleStatisticsUI.h"
#include "battle/PurchaseTimesUI.h"
#include "battle/QuickBattleUI.h"
#include "battle/SweepUI.h"
#include "core/AttributeId.h"
#include "net/MessageHandleManager.h"
#include "platform/device/MobClickCpp.h"
#include "platform/labels/Label.h"
#include "protocol/BattleMessages.h"
#include "protocol/ChatMessages.h"
#include "protocol/ShopMessages.h"

namespace {

using battle_view_test::BattleViewTest;
using testing_support::UiHarness;

// The helpers work on process-wide state: the current player, the message manager and the list of
// analytics records. Tests therefore set the counters and balances their checks depend on before
// opening a popup.
class BattlePopupsTest : public BattleViewTest {
 protected:
  // The purchases reported to the analytics kit since the fixture began.
  static std::vector<platform::umeng::MobClickCpp::Record> buys() {
    std::vector<platform::umeng::MobClickCpp::Record> out;
    for (const auto& record : platform::umeng::MobClickCpp::records()) {
      // Other analytics calls share the list, so the size of the result counts purchases alone.
      // The records are copied, so a returned vector does not change when more are added.
      if (record.call == "buy") out.push_back(record);
    }
    return out;
  }
  void SetUp() override {
    BattleViewTest::SetUp();
    // The records are reached through static calls and outlive a fixture object. Without this, a
    // purchase recorded by an earlier test in the same process would break the exact counts
    // expected below.
    platform::umeng::MobClickCpp::clearRecords();
  }
  static PlayerInfo& me() { return *PlayerManager::getCurrentPlayer(); }
  // Ownership of the message moves to the manager, so a test fills in all the fields first and
  // does not touch the message afterwards.
  static void deliver(std::unique_ptr<Message> message) { MessageHandleManager::getInstance()->recv(std::move(message)); }
  static bool tipShown(const std::string& text) {
    const std::vector<std::string> tips = UiHarness::tipTexts();
    return std::find(tips.begin(), tips.end(), text) != tips.end();
  }
  static std::unique_ptr<FightGoods> goods(int id, int count) {
    auto g = std::make_unique<FightGoods>();
    g->itemId = id;
    // Counts are stored in 16 bits, so test values have to stay at or below 32767.
    g->count = static_cast<int16_t>(count);
    return g;
  }
  // The label at `tag` in the sweep's inner frame, or the last label showing `text`.
  static platform::Label* labelShowing(platform::Node* root, const std::string& text) {
    platform::Label* found = nullptr;
    std::vector<platform::Node*> stack{root};
    while (!stack.empty()) {
      platform::Node* node = stack.back();
      stack.pop_back();
      // A later match overwrites an earlier one, so the whole tree is walked. The stack returns
      // the child pushed last, so siblings are visited from last to first: of two matching
      // siblings without children, the one earlier in getChildren() is returned. Without a match
      // the result is null, which callers assert on.
      if (auto* label = dynamic_cast<platform::Label*>(node); label != nullptr && label->getString() == text) found = label;
      for (platform::Node* child : node->getChildren()) stack.push_back(child);
    }
    return found;
  }
};

// Boss purchases are numbered from the counters: 5 allowed with 2 left means 3 used, so this is
// number 4 at 4 x 20 = 80. Team copy purchases are numbered from the attribute: 2 bought gives
// number 3 at 3 x 40 = 120. A refused offer still carries its number and price, as with 0 of 5
// left: number 6 at 120.
TEST_F(BattlePopupsTest, ThePurchaseNumberAndPriceOfTheDay) {
  struct Case {
    int type;
    int allowed, left, teamBought;
    int number;
    int64_t price;
    bool refused;
  };
  const Case cases[] = {
      {PurchaseTimesUI::BOSS, 5, 5, 0, 1, 20, false},      {PurchaseTimesUI::BOSS, 5, 2, 0, 4, 80, false},
      {PurchaseTimesUI::BOSS, 5, 0, 0, 6, 120, true},      {PurchaseTimesUI::TEAM_COPY, 0, 0, 2, 3, 120, false},
      {PurchaseTimesUI::TEAM_COPY, 0, 0, 3, 4, 160, true},
  };
  for (const Case& c : cases) {
    // Every row writes all three inputs, so nothing is left over from the row before and the type
    // alone decides which of them count.
    me().counters[7] = static_cast<int8_t>(c.allowed);
    me().counters[6] = static_cast<int8_t>(c.left);
    PlayerManager::setAttribute(AttributeId::TeamCopyEntriesBought, c.teamBought);
    const PurchaseTimesUI::Offer offer = PurchaseTimesUI::offerFor(c.type);
    EXPECT_EQ(offer.number, c.number) << c.type << " " << c.left << " " << c.teamBought;
    EXPECT_EQ(offer.price, c.price);
    EXPECT_EQ(offer.refused, c.refused);
  }
  EXPECT_EQ(PurchaseTimesUI::questionFor(PurchaseTimesUI::TEAM_COPY, {3, 120, false}),
            "今天第3次购买组队副本挑战次数将花费120元宝，确定购买?");
}

TEST_F(BattlePopupsTest, APurchaseIsRefusedWithoutIngotsAndSentWithThem) {
  testing_support::CapturedLink link;
  ASSERT_TRUE(link.connected());
  // The returned list is dropped on purpose: requests sent up to here must not appear in the exact
  // comparisons that follow.
  newRequests(link);
  PlayerManager::setAttribute(AttributeId::TeamCopyEntriesBought, 2);
  // With 2 entries already bought the offer is the third, priced at 120, so a balance of 100 is 20
  // short.
  me().values[1] = 100;
  PurchaseTimesUI* popup = ui.open(PurchaseTimesUI::create(PurchaseTimesUI::TEAM_COPY));
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(UiHarness::showsText(popup, "今天第3次购买组队副本挑战次数将花费120元宝，确定购买?"));
  EXPECT_FALSE(UiHarness::showsText(popup, "了解VIP特权"));
  bool bought = false;
  // The callback writes to a local by reference, so the popup has to close before this test
  // returns. The settle after the confirmation sees to that.
  popup->m_CloseCallback = [&bought](bool changed) { bought = changed; };
  ASSERT_TRUE(ui.pressButton(popup, PurchaseTimesUI::CONFIRM_TAG));
  EXPECT_TRUE(tipShown("元宝不足"));
  EXPECT_EQ(newRequests(link), std::vector<int32_t>{});

  // The balance now equals the price, which must be enough. The refused press left the popup open,
  // so the same button is pressed again.
  me().values[1] = 120;
  ASSERT_TRUE(ui.pressButton(popup, PurchaseTimesUI::CONFIRM_TAG));
  ASSERT_EQ(newRequests(link), std::vector<int32_t>{ReqBuyNumberMessage::_ID});
  // The index counts from the end: the purchase is looked for in the last frame but one, so one
  // more frame is expected behind it. If something else is sent after the request, this index has
  // to move too.
  auto request = link.request<ReqBuyNumberMessage>(link.peer().frames().size() - 2);
  ASSERT_NE(request, nullptr);
  EXPECT_EQ(request->kind, PurchaseTimesUI::TEAM_COPY);
  EXPECT_TRUE(buys().empty()) << "reported once the server confirms";

  auto other = std::make_unique<ResSucceedMessage>();
  // Success messages are told apart by their tag alone, so this one only has to differ from
  // BOUGHT_VALUE. It must neither close the popup nor count as a purchase.
  other->tag = 7;
  deliver(std::move(other));
  ui.settle();
  EXPECT_EQ(UiHarness::findPopup<PurchaseTimesUI>(), popup) << "another success is not this purchase's";
  auto confirmed = std::make_unique<ResSucceedMessage>();
  confirmed->tag = PurchaseTimesUI::BOUGHT_VALUE;
  deliver(std::move(confirmed));
  ui.settle();
  EXPECT_EQ(UiHarness::findPopup<PurchaseTimesUI>(), nullptr);
  // The flag can only have been set through the close callback, so this shows that the popup
  // closed reporting a change and not as if cancelled.
  EXPECT_TRUE(bought);
  ASSERT_EQ(buys().size(), 1u);
}

// The link between a request and its answer is tested in two halves: a refusal has to end the wait
// for an answer, while closing the popup must not.
TEST_F(BattlePopupsTest, APurchaseIsReportedByItsOwnAnswerOnlyEvenAfterThePopupClosed) {
  testing_support::CapturedLink link;
  ASSERT_TRUE(link.connected());
  me().values[1] = 1000;
  PurchaseTimesUI* popup = ui.open(PurchaseTimesUI::create(PurchaseTimesUI::TEAM_COPY));
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(ui.pressButton(popup, PurchaseTimesUI::CONFIRM_TAG));
  auto refusal = std::make_unique<ResMsgCodeMessage>();
  refusal->code = 1007;
  deliver(std::move(refusal));
  // A refused purchase is not reported, nor by a success that comes after it for no purchase.
  auto late = std::make_unique<ResSucceedMessage>();
  // The tag is the one a real confirmation carries. Only the refusal delivered before it tells
  // this success apart from an answer to the purchase.
  late->tag = PurchaseTimesUI::BOUGHT_VALUE;
  deliver(std::move(late));
  ui.settle();
  EXPECT_TRUE(buys().empty());

  // Bought again and closed before the answer: the purchase is reported when it comes.
  popup = ui.open(PurchaseTimesUI::create(PurchaseTimesUI::TEAM_COPY));
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(ui.pressButton(popup, PurchaseTimesUI::CONFIRM_TAG));
  // Cancelling after confirming closes the popup but does not take back the request already sent,
  // so the pending purchase has to be remembered outside the popup.
  ASSERT_TRUE(ui.pressButton(popup, PurchaseTimesUI::CANCEL_TAG));
  ui.settle();
  EXPECT_EQ(UiHarness::findPopup<PurchaseTimesUI>(), nullptr);
  auto confirmed = std::make_unique<ResSucceedMessage>();
  confirmed->tag = PurchaseTimesUI::BOUGHT_VALUE;
  deliver(std::move(confirmed));
  // The count runs from the start of the test, so 1 also confirms that the refused purchase added
  // nothing. There is no settle in between: the report is expected during delivery itself.
  EXPECT_EQ(buys().size(), 1u);
}

TEST_F(BattlePopupsTest, TheQuickBattlePriceAndItsGoldCheck) {
  const struct {
    // The price does not simply grow by 30 with each purchase: with none of 5 used it is 30, with
    // 3 used it is 90, where 30 times the purchase number would give 120. An allowance of 0 with 0
    // left counts as none used and costs the starting price.
    int allowed, left, price;
  } prices[] = {{5, 5, 30}, {5, 2, 90}, {0, 0, 30}};
  for (const auto& p : prices) {
    me().counters[9] = static_cast<int8_t>(p.allowed);
    me().counters[1] = static_cast<int8_t>(p.left);
    EXPECT_EQ(QuickBattleUI::priceNow(), p.price) << p.allowed << "/" << p.left;
  }
  testing_support::CapturedLink link;
  ASSERT_TRUE(link.connected());
  newRequests(link);
  me().counters[9] = 5;
  me().counters[1] = 2;
  me().vipLevel = 3;
  // With 2 of 5 left the price is 90, so 89 is the largest balance that must be refused.
  me().values[1] = 89;
  QuickBattleUI* popup = ui.open(QuickBattleUI::create());
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(UiHarness::showsText(popup, QuickBattleUI::textFor(90, 3, 2)));
  ASSERT_TRUE(ui.pressButton(popup, QuickBattleUI::CONFIRM_TAG));
  EXPECT_TRUE(tipShown("元宝不足"));
  EXPECT_EQ(newRequests(link), std::vector<int32_t>{});
  me().values[1] = 90;  // the price exactly is enough
  ASSERT_TRUE(ui.pressButton(popup, QuickBattleUI::CONFIRM_TAG));
  EXPECT_EQ(newRequests(link), std::vector<int32_t>{ReqCelerityMessage::_ID});
  ui.settle();
  // Unlike the challenge purchase, this popup closes once the request is sent, without waiting for
  // an answer.
  EXPECT_EQ(UiHarness::findPopup<QuickBattleUI>(), nullptr);

  // The quick-battle report that follows is where the purchase is reported.
  EXPECT_TRUE(buys().empty());
  auto report = std::make_unique<ResOffLineResultMessage>();
  // The value 1 is what marks a report as a quick battle's. The first such report uses up the
  // pending purchase, which is why the second one below adds nothing.
  report->value1 = 1;
  deliver(std::move(report));
  ASSERT_EQ(buys().size(), 1u);
  // A later report of the same kind is not another purchase.
  auto again = std::make_unique<ResOffLineResultMessage>();
  again->value1 = 1;
  deliver(std::move(again));
  EXPECT_EQ(buys().size(), 1u);
}

TEST_F(BattlePopupsTest, ARefusedQuickBattleIsNeverReported) {
  testing_support::CapturedLink link;
  me().counters[9] = 5;
  me().counters[1] = 5;
  me().values[1] = 1000;
  QuickBattleUI* popup = ui.open(QuickBattleUI::create());
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(ui.pressButton(popup, QuickBattleUI::CONFIRM_TAG));
  auto refusal = std::make_unique<ResMsgCodeMessage>();
  // After this refusal no purchase may be pending. If it still were, the report delivered next, of
  // the very kind that confirms a quick battle, would be counted as one.
  refusal->code = 1006;
  deliver(std::move(refusal));
  ui.settle();
  auto report = std::make_unique<ResOffLineResultMessage>();
  report->value1 = 1;
  deliver(std::move(report));
  EXPECT_TRUE(buys().empty());
}

TEST_F(BattlePopupsTest, ASweepResultListsItsPrizes) {
  ResShaoDangResultMessage result;
  result.exp = 3500;
  result.silver = 1200;
  result.trueQi = 0;
  // The order of the goods matters, because later entries replace earlier ones on the same line:
  // of the two chests, the line shows the count 1 of 21123 and not the 2 of 21122.
  for (auto [id, count] : {std::pair{21107, 4}, {21110, 1}, {1004, 1}, {1001, 1}, {21122, 2}, {21123, 1}}) {
    result.goods.push_back(goods(id, count));
  }
  // The result is handed over as a plain pointer and stays owned by the test, where it lives until
  // the end of the function.
  SweepUI* sweep = ui.open(SweepUI::create(&result, SweepUI::SWEEP, 0));
  ASSERT_NE(sweep, nullptr);
  for (const char* text : {"获得经验:", "3500", "1200", "4", "[红宝石]", "真气已满", "[青铜头盔]"}) {
    EXPECT_TRUE(UiHarness::showsText(sweep, text)) << text;
  }
  // The last piece names the line; the colour is the last quality that set one (5: orange).
  platform::Label* equip = labelShowing(sweep, "[青铜头盔]");
  ASSERT_NE(equip, nullptr);
  EXPECT_EQ(equip->getTextColor(), platform::Color4B(239, 58, 3, 255));
  platform::Label* chest = labelShowing(sweep, "银宝箱×1");
  ASSERT_NE(chest, nullptr) << "the later chest wins";
  EXPECT_EQ(chest->getTextColor(), platform::Color4B(89, 4, 217, 255));
  EXPECT_FALSE(UiHarness::showsText(sweep, "无"));

  ResShaoDangResultMessage empty;
  // A gain above zero is shown as its number, while the zero in the first result was shown as the
  // text for a full value.
  empty.trueQi = 40;
  SweepUI* bare = ui.open(SweepUI::create(&empty, SweepUI::SWEEP, 0));
  ASSERT_NE(bare, nullptr);
  EXPECT_TRUE(UiHarness::showsText(bare, "无"));
  EXPECT_TRUE(UiHarness::showsText(bare, "40"));

  // A prize popup needs no result, so null is valid here; the item comes from the third argument,
  // which the sweeps above pass as 0.
  SweepUI* prize = ui.open(SweepUI::create(nullptr, SweepUI::PRIZE, 21118));
  ASSERT_NE(prize, nullptr);
  EXPECT_TRUE(UiHarness::showsText(prize, "恭喜获得：九转金丹"));
  EXPECT_TRUE(UiHarness::showsText(prize, "(服用后内力大增)"));
  EXPECT_FALSE(UiHarness::showsText(prize, "获得经验:"));
}

TEST_F(BattlePopupsTest, TheLevelEstimate) {
  const struct {
    // The estimate is needed / perHour, split into days, hours and minutes: 100000 / 2000 = 50
    // hours, which is 2 days and 2 hours, and 1500 / 1000 = 1.5 hours, which is 1 hour 30 minutes.
    int64_t needed, perHour;
    int days, hours, minutes;
  } cases[] = {{1500, 1000, 0, 1, 30}, {100000, 2000, 2, 2, 0}, {500, 1000, 0, 0, 30}, {0, 1000, 0, 0, 0}};
  for (const auto& c : cases) {
    const BattleStatisticsUI::Estimate e = BattleStatisticsUI::estimate(c.needed, c.perHour);
    EXPECT_EQ(e.days, c.days) << c.needed;
    EXPECT_EQ(e.hours, c.hours) << c.needed;
    EXPECT_EQ(e.minutes, c.minutes) << c.needed;
  }
  EXPECT_EQ(BattleStatisticsUI::levelLine(20, 1500, 1000), "人物升级至21级还需要1500经验,约0天1小时30分");
  EXPECT_EQ(BattleStatisticsUI::levelLine(20, 1500, 0), "人物升级至21级还需要1500经验") << "no time without a rate";
  // A negative need, where the player already has more experience than the level takes, is shown
  // as 0.
  EXPECT_EQ(BattleStatisticsUI::levelLine(20, -30, 0), "人物升级至21级还需要0经验");
}

TEST_F(BattlePopupsTest, TheStatisticsAskAndShowTheAnswer) {
  testing_support::CapturedLink link;
  ASSERT_TRUE(link.connected());
  newRequests(link);
  // The table is indexed by the current level. The need is 101500 - 1500 = 100000, and at the 2000
  // per hour answered below that takes 50 hours, shown as 2 days 2 hours.
  GlobalData::getInstance()->m_LevelExp[20] = 101500;
  me().level = 20;
  me().exp = 1500;
  BattleStatisticsUI* popup = ui.open(BattleStatisticsUI::create());
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(newRequests(link), std::vector<int32_t>{ReqOpenFightStatiMessage::_ID});
  // The line needs the hourly rate from the server, so it stays empty until the answer arrives.
  EXPECT_EQ(popup->getLevelLabel()->getString(), "");
  auto stats = std::make_unique<ResFightStatiMessage>();
  stats->fightsPerHour = 120;
  stats->secondsPerFight = 30;
  stats->winRate = 85;
  stats->expPerHour = 2000;
  stats->silverPerHour = 800;
  stats->trueQiPerHour = 60;
  deliver(std::move(stats));
  for (const char* text : {"120/小时", "30秒/场", "85%", "2000/小时", "800/小时", "60/小时"}) {
    EXPECT_TRUE(UiHarness::showsText(popup, text)) << text;
  }
  EXPECT_EQ(popup->getLevelLabel()->getString(), "人物升级至21级还需要100000经验,约2天2小时0分");
  ui.tapOutsideBoard(popup);
  ui.settle();
  EXPECT_EQ(UiHarness::findPopup<BattleStatisticsUI>(), nullptr);
}

TEST_F(BattlePopupsTest, TheOfflineReportIsTitledByItsKind) {
  // The report carries only the copy's id; this record gives it the name expected in the texts
  // below.
  addCopy(100101, {{"scean", "青城山"}});
  const struct {
    int8_t kind;
    const char* title;
  } kinds[] = {{0, "littleFightReport.png"}, {1, "quiteFightReport.png"}};
  for (const auto& k : kinds) {
    ResOffLineResultMessage result;
    result.value1 = k.kind;
    EXPECT_EQ(OffLineBattleStatisticsUI::create(&result)->getTitleFrame(), k.title);
  }
  // 90061 seconds are 86400 + 3600 + 60 + 1, so each unit is 1 and the leftover second is dropped.
  const OffLineBattleStatisticsUI::Duration d = OffLineBattleStatisticsUI::split(90061);
  EXPECT_EQ(std::vector<int>({d.days, d.hours, d.minutes}), std::vector<int>({1, 1, 1}));

  ResOffLineResultMessage result;
  result.copyId = 100101;
  result.seconds = 90061;
  // Losses are not sent but derived: 10 fights less 7 wins leaves the 3 expected below.
  result.fights = 10;
  result.wins = 7;
  result.gains = {5000, 900, 30, 0};
  for (auto [quality, count] : {std::pair{2, 4}, {5, 1}}) {
    auto equip = std::make_unique<FigtEquip>();
    equip->quality = static_cast<int8_t>(quality);
    equip->count = static_cast<int16_t>(count);
    result.equips.push_back(std::move(equip));
  }
  result.goods.push_back(goods(21104, 3));
  OffLineBattleStatisticsUI* report = ui.open(OffLineBattleStatisticsUI::create(&result));
  ASSERT_NE(report, nullptr);
  for (const char* text : {"1天1小时1分", "青城山", "7", "3", "5000", "900"}) {
    EXPECT_TRUE(UiHarness::showsText(report, text)) << text;
  }
  // Equipment of quality q is counted in label q - 1, so quality 2 fills index 1 and quality 5
  // fills index 4; the goods fill index 5. A label without items stays empty and does not show 0.
  const std::vector<std::string> counts = {"", "4", "", "", "1", "3"};
  for (size_t i = 0; i < counts.size(); ++i) EXPECT_EQ(report->getCountLabel(i)->getString(), counts[i]) << i;
  EXPECT_FALSE(UiHarness::showsText(report, "点背不能怨社会,命苦不能怪政府,一件装备也没打到！"));
}

}  // namespace
