#include <gtest/gtest.h>

#include "MeridianTestSupport.h"
#include "character/TokenInfoRefineryUI.h"
#include "character/TokenInfoUI.h"
#include "platform/labels/Label.h"
#include "platform/nodes/ProgressTimer.h"
#include "platform/widgets/ScrollView.h"
#include "protocol/TokenMessages.h"
#include "support/LogCapture.h"
#include "support/NodeFinder.h"
#include "uikit/MessageUI.h"

namespace {

using meridian_test::MeridianTest;
using testing_support::UiHarness;
using testing_support::WidgetHarness;

class TokenInfoUITest : public MeridianTest {
 protected:
  static TokenInfo token(int64_t id, int32_t configId, std::vector<int32_t> souls, int8_t refinesLeft = 10, int8_t luck = 0) {
    TokenInfo t;
    t.id = id;
    t.configId = configId;
    t.luck = luck;
    t.refinesLeft = refinesLeft;
    t.dragonSouls = std::move(souls);
    const std::pair<int8_t, int32_t> aptitudes[] = {{38, 12}, {39, 7}, {40, 3}, {41, 9}};
    for (const auto& [kind, value] : aptitudes) {
      auto a = std::make_unique<AptitudeInfo>();
      a->type = kind;
      a->value = value;
      t.aptitudes.push_back(std::move(a));
    }
    return t;
  }
  static void inBag(const TokenInfo& t) { TokenManager::add(&t); }
  static bool hasButton(platform::Node* root, int tag) {
    for (auto* b : testing_support::findAllByType<platform::ControlButton>(root)) {
      if (b->getTag() == tag) return true;
    }
    return false;
  }
  static std::string title(platform::Node* root, int tag) {
    for (auto* b : testing_support::findAllByType<platform::ControlButton>(root)) {
      if (b->getTag() == tag) return b->getTitleForState(platform::Control::State::NORMAL);
    }
    return "<none>";
  }
};

TEST_F(TokenInfoUITest, SlotTagsMapToSoulPositionsAndTheChanceFollowsTheSoulCount) {
  const std::pair<int, int> keys[] = {{210, 0}, {220, 6}, {230, 1}, {240, 5}, {250, 2}, {260, 4}, {270, 3}, {200, -1}, {280, -1}};
  for (const auto& [tag, key] : keys) EXPECT_EQ(TokenInfoUI::slotKeyOfTag(tag), key) << tag;
  for (int key = 0; key < TokenInfoUI::SLOTS; ++key) EXPECT_EQ(TokenInfoUI::slotKeyOfTag(TokenInfoUI::slotTag(key)), key);
  const std::pair<size_t, const char*> chances[] = {
      {0, "当前100%的几率产生新龙魂"},
      {1, "当前50%的几率产生新龙魂\n50%的几率会覆盖已有龙魂"},
      {3, "当前25%的几率产生新龙魂\n75%的几率会覆盖已有龙魂"},
      {6, "当前14%的几率产生新龙魂\n86%的几率会覆盖已有龙魂"},
      {7, "当前100%的几率会覆盖已有龙魂"}};
  for (const auto& [souls, text] : chances) EXPECT_EQ(TokenInfoUI::chanceText(souls), text) << souls;
}

TEST_F(TokenInfoUITest, FromTheBagItWearsAndResolvesFromTheWornSlotItTakesOff) {
  testing_support::CapturedLink link;
  ASSERT_TRUE(link.connected());
  inBag(token(501, 21104, {21301, 21302, 21301}));
  TokenInfoUI* bag = ui.open(TokenInfoUI::create(501, true, 1));
  ASSERT_NE(bag, nullptr);
  EXPECT_EQ(title(bag, TokenInfoUI::WEAR_TAG), "穿  戴");
  EXPECT_TRUE(hasButton(bag, TokenInfoUI::RESOLVE_TAG));
  for (const char* text : {"悟性: 12", "根骨: 7", "胆识: 3", "福缘: 9", "青龙魂", "白虎魂"}) {
    EXPECT_TRUE(UiHarness::showsText(bag, text)) << text;
  }
  for (int key = 0; key < TokenInfoUI::SLOTS; ++key) EXPECT_EQ(bag->getSlot(key)->isEnabled(), key < 3) << key;
  ASSERT_TRUE(ui.pressButton(bag, TokenInfoUI::WEAR_TAG));
  const auto wears = requests<ReqWearTokenMessage>(link);
  ASSERT_EQ(wears.size(), 1u);
  EXPECT_EQ(wears[0]->tokenId, 501);

  ASSERT_TRUE(ui.pressButton(bag, TokenInfoUI::RESOLVE_TAG));
  engine.advance(0.2);
  auto* confirm = UiHarness::findPopup<MessageUI>();
  ASSERT_NE(confirm, nullptr);
  EXPECT_TRUE(UiHarness::showsText(confirm, "分解后可获得少量银两"));
  ASSERT_TRUE(ui.pressButton(confirm, MessageUI::OK_TAG));
  const auto resolves = requests<ReqResolvePropMessage>(link);
  ASSERT_EQ(resolves.size(), 1u);
  EXPECT_EQ(resolves[0]->itemId, 501);
  ui.settle();
  bag->closeLayer();
  ui.settle();

  const TokenInfo worn = token(502, 21103, {});
  TokenManager::setWeardToken(&worn);
  TokenInfoUI* slot = ui.open(TokenInfoUI::create(502, false, 1));
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(title(slot, TokenInfoUI::WEAR_TAG), "卸  载");
  EXPECT_FALSE(hasButton(slot, TokenInfoUI::RESOLVE_TAG));
  for (int key = 0; key < TokenInfoUI::SLOTS; ++key) EXPECT_FALSE(slot->getSlot(key)->isEnabled());
  ASSERT_TRUE(ui.pressButton(slot, TokenInfoUI::WEAR_TAG));
  const auto offs = requests<ReqDischargeTokenMessage>(link);
  ASSERT_EQ(offs.size(), 1u);
  EXPECT_EQ(offs[0]->tokenId, 502);
}

TEST_F(TokenInfoUITest, AnotherPlayersTokenIsACopyWithOnlyTheShopButton) {
  auto source = std::make_unique<TokenInfo>(token(900, 21104, {21302}));
  TokenInfoUI* popup = ui.open(TokenInfoUI::createForOther(source.get()));
  ASSERT_NE(popup, nullptr);
  source.reset();
  for (int tag : {TokenInfoUI::WEAR_TAG, TokenInfoUI::OPEN_INJECT_TAG, TokenInfoUI::REFINE_TAG, TokenInfoUI::RESOLVE_TAG}) {
    EXPECT_FALSE(hasButton(popup, tag)) << tag;
  }
  EXPECT_TRUE(hasButton(popup, TokenInfoUI::SHOP_TAG));
  popup->refresh();
  EXPECT_TRUE(UiHarness::showsText(popup, "白虎魂"));
  EXPECT_TRUE(UiHarness::showsText(popup, "悟性: 12"));
}

TEST_F(TokenInfoUITest, ATokenThatHasGoneClosesItsPopups) {
  EXPECT_EQ(TokenInfoUI::create(404, true, 1), nullptr);
  EXPECT_EQ(TokenInfoRefineryUI::create(404), nullptr);
  inBag(token(501, 21104, {}));
  TokenInfoUI* details = ui.open(TokenInfoUI::create(501, true, 1));
  ASSERT_NE(details, nullptr);
  ASSERT_TRUE(ui.pressButton(details, TokenInfoUI::REFINE_TAG));
  engine.advance(0.15);
  auto* refine = UiHarness::findPopup<TokenInfoRefineryUI>();
  ASSERT_NE(refine, nullptr);
  TokenManager::remove([](const TokenInfo* t) { return t->id == 501; }, true);
  refine->refresh();
  details->refresh();
  ui.settle();
  EXPECT_EQ(UiHarness::findPopup<TokenInfoRefineryUI>(), nullptr);
  EXPECT_EQ(UiHarness::findPopup<TokenInfoUI>(), nullptr);
}

TEST_F(TokenInfoUITest, ATappedSlotDescribesTheSoulAtItsPosition) {
  inBag(token(501, 21104, {21301, 21301, 21301, 21301, 21301, 21301, 21302}));
  TokenInfoUI* popup = ui.open(TokenInfoUI::create(501, true, 1));
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(ui.pressButton(popup, 220));
  platform::Node* tip = popup->getChildByName("colorLay");
  ASSERT_NE(tip, nullptr);
  engine.advance(1.0);
  EXPECT_TRUE(UiHarness::showsText(tip, "白虎魂"));
  EXPECT_TRUE(UiHarness::showsText(tip, "注入令牌可增加根骨"));
  engine.tap(WidgetHarness::centreOf(tip));  // a tap anywhere takes the description away
  engine.advance(0.6);
  ASSERT_TRUE(ui.pressButton(popup, 240));
  engine.advance(1.0);
  ASSERT_NE(popup->getChildByName("colorLay"), nullptr);
  EXPECT_TRUE(UiHarness::showsText(popup->getChildByName("colorLay"), "青龙魂"));
}

TEST_F(TokenInfoUITest, InjectionNeedsAChosenSoulAndThirtyThousandSilver) {
  const struct {
    int32_t silver;
    bool choose;
    float drag;
    const char* tip;
  } cases[] = {{99999, false, 0, "请选择龙魂道具"}, {99999, true, 12, "请选择龙魂道具"}, {29999, true, 0, "银两不足"}, {30000, true, 0, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.silver) + (c.choose ? " chosen" : "") + " drag " + std::to_string(c.drag));
    testing_support::CapturedLink link;
    ASSERT_TRUE(link.connected());
    PropsManager::Reset();
    TokenManager::Reset();
    setMoney(c.silver, 0);
    hold(801, 21303, 4);  // not a dragon soul
    hold(802, 21302, 2);
    inBag(token(501, 21104, {21301, 21301, 21301}));
    TokenInfoUI* popup = ui.open(TokenInfoUI::create(501, true, 2));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getChanceLabel()->getString(), "当前25%的几率产生新龙魂\n75%的几率会覆盖已有龙魂");
    ASSERT_NE(popup->getGrid(), nullptr);
    ASSERT_EQ(popup->getGrid()->getChildrenCount(), 1u);
    if (c.choose) {
      const platform::Vec2 cell = WidgetHarness::centreOf(popup->getGrid()->getChildByTag(1000));
      if (c.drag > 0) {
        engine.drag(cell, cell + platform::Vec2(c.drag, 0));
      } else {
        engine.tap(cell);
      }
    }
    EXPECT_EQ(popup->getSelectedProp(), c.choose && c.drag == 0 ? 21302 : 0);
    ASSERT_TRUE(ui.pressButton(popup, TokenInfoUI::INJECT_TAG));
    const auto sent = requests<ReqInjectDragonMessage>(link);
    if (c.tip != nullptr) {
      EXPECT_TRUE(tipShown(c.tip));
      EXPECT_TRUE(sent.empty());
    } else {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0]->tokenId, 501);
      EXPECT_EQ(sent[0]->dragonPropId, 21302);
      EXPECT_TRUE(UiHarness::showsText(popup->getSelectedBox(), "白虎魂"));
    }
    popup->closeLayer();
    ui.settle();
    switchScene();
  }
}

TEST_F(TokenInfoUITest, AnInjectionThatSucceededRedrawsBothScreens) {
  hold(802, 21302, 2);
  inBag(token(501, 21104, {21301}));
  TokenInfoUI* details = ui.open(TokenInfoUI::create(501, true, 1));
  ASSERT_NE(details, nullptr);
  ASSERT_TRUE(ui.pressButton(details, TokenInfoUI::OPEN_INJECT_TAG));
  engine.advance(0.15);
  auto* inject = UiHarness::findPopup<TokenInfoUI>();
  ASSERT_NE(inject, nullptr);
  ASSERT_EQ(inject->getMode(), 2);
  engine.tap(WidgetHarness::centreOf(inject->getGrid()->getChildByTag(1000)));
  EXPECT_EQ(inject->getSelectedProp(), 21302);

  const TokenInfo changed = token(501, 21104, {21301, 21302});
  TokenManager::updateToken(&changed);
  testing_support::LogCapture log;
  deliverSuccess(41);  // the details' code: the injection only logs it
  EXPECT_TRUE(log.contains("unknow success tag:41,TokenInfoUI"));
  ui.settle();
  EXPECT_EQ(UiHarness::findPopup<TokenInfoUI>(), inject);  // the details closed on 41

  deliverSuccess(42);
  EXPECT_EQ(inject->getSelectedProp(), 0);
  EXPECT_EQ(inject->getChanceLabel()->getString(), "当前33%的几率产生新龙魂\n67%的几率会覆盖已有龙魂");
  EXPECT_TRUE(inject->isChanged());
}

TEST_F(TokenInfoUITest, DetailsAnswerSuccessAndFailure) {
  inBag(token(501, 21104, {}));
  TokenInfoUI* popup = ui.open(TokenInfoUI::create(501, true, 1));
  ASSERT_NE(popup, nullptr);
  std::vector<bool> closes;
  popup->m_CloseCallback = [&closes](bool changed) { closes.push_back(changed); };
  auto failure = std::make_unique<ResFailureMessage>();
  deliver(std::move(failure));
  EXPECT_TRUE(tipShown("操作失败"));
  deliverSuccess(40);
  EXPECT_TRUE(closes.empty());
  deliverSuccess(39);
  deliverSuccess(99);
  EXPECT_EQ(closes, std::vector<bool>{true});
}

// ---- Refining ---------------------------------------------------------------------------------

TEST_F(TokenInfoUITest, TheLuckBarFillsTowardsTheLevelsLuck) {
  const struct {
    int8_t refinesLeft;
    int8_t luck;
    const char* label;
    float percent;
  } cases[] = {{5, 30, "30/120", 25.0f}, {10, 50, "50/100", 50.0f}, {1, 100, "100/1000", 10.0f}, {11, 20, "20/0", 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.refinesLeft));
    TokenManager::Reset();
    inBag(token(501, 21104, {}, c.refinesLeft, c.luck));
    TokenInfoRefineryUI* popup = ui.open(TokenInfoRefineryUI::create(501));
    ASSERT_NE(popup, nullptr);
    engine.advance(0.6);
    EXPECT_EQ(popup->getLuckLabel()->getString(), c.label);
    EXPECT_FLOAT_EQ(popup->getLuckBar()->getPercentage(), c.percent);
    EXPECT_EQ(popup->getLeftLabel()->getString(), "剩余次数:" + std::to_string(c.refinesLeft) + "次");
    EXPECT_EQ(popup->getAptitudeLabel(41)->getString(), "福 缘: 9");
    popup->closeLayer();
    ui.settle();
  }
  EXPECT_FLOAT_EQ(TokenInfoRefineryUI::luckPercent(30, 120), 25.0f);
  EXPECT_FLOAT_EQ(TokenInfoRefineryUI::luckPercent(30, 0), 0.0f);
}

TEST_F(TokenInfoUITest, RefiningChecksTheCountAndTheMoneyAndSendsTheAptitude) {
  const struct {
    int32_t configId;
    int8_t refinesLeft;
    int32_t silver;
    int32_t gold;
    int tag;
    const char* tip;
  } cases[] = {
      {21104, 0, 99999, 999, 238, "已经达到提炼次数上限"}, {21103, 3, 99999, 39, 238, "元宝不足"},
      {21103, 3, 0, 40, 241, nullptr},                   {21104, 3, 39999, 999, 238, "银两不足"},
      {21104, 3, 40000, 0, 240, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.configId) + "/" + std::to_string(c.tag));
    testing_support::CapturedLink link;
    ASSERT_TRUE(link.connected());
    TokenManager::Reset();
    setMoney(c.silver, c.gold);
    inBag(token(501, c.configId, {}, c.refinesLeft));
    TokenInfoRefineryUI* popup = ui.open(TokenInfoRefineryUI::create(501));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(UiHarness::showsText(popup, c.configId == 21103 ? "提炼消耗：40元宝" : "提炼消耗：4W银两"));
    ASSERT_TRUE(ui.pressButton(popup, c.tag));
    const auto sent = requests<ReqExtractMessage>(link);
    if (c.tip != nullptr) {
      EXPECT_TRUE(tipShown(c.tip));
      EXPECT_TRUE(sent.empty());
    } else {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0]->tokenId, 501);
      EXPECT_EQ(sent[0]->aptitude, c.tag - 200);
    }
    popup->closeLayer();
    ui.settle();
    switchScene();
  }
}

TEST_F(TokenInfoUITest, OnlyARefiningSuccessRedrawsAndMarksTheDetailsForARedraw) {
  inBag(token(501, 21104, {}, 5, 30));
  TokenInfoUI* details = ui.open(TokenInfoUI::create(501, true, 1));
  ASSERT_NE(details, nullptr);
  ASSERT_TRUE(ui.pressButton(details, TokenInfoUI::REFINE_TAG));
  engine.advance(0.15);
  auto* refine = UiHarness::findPopup<TokenInfoRefineryUI>();
  ASSERT_NE(refine, nullptr);
  TokenInfo better = token(501, 21104, {}, 4, 0);
  better.aptitudes[0]->value = 13;
  TokenManager::updateToken(&better);
  deliverSuccess(41 + 100);
  EXPECT_EQ(refine->getAptitudeLabel(38)->getString(), "悟 性: 12");
  EXPECT_FALSE(refine->isChanged());
  deliverSuccess(40);
  EXPECT_EQ(refine->getAptitudeLabel(38)->getString(), "悟 性: 13");
  EXPECT_EQ(refine->getLeftLabel()->getString(), "剩余次数:4次");
  ASSERT_TRUE(ui.pressButton(refine, TokenInfoRefineryUI::CLOSE_TAG));
  ui.settle();
  EXPECT_TRUE(UiHarness::showsText(details, "悟性: 13"));
}

}  // namespace
