/*
 * Runs the action for a tapped prop and checks which dialog, popup, scene or request comes of it.
 * tap stores a stack of the wanted prop, runs PropActions with a page that counts its refreshes,
 * and moves the engine on so that what was opened can be found. A case then presses buttons by tag
 * and reads the captured requests, which pile up until the case ends.
 */
#include <gtest/gtest.h>

#include "PropsScreensSupport.h"
#include "character/KongfuScene.h"
#include "character/RiversKongStudyUI.h"
#include "events/MineScene.h"
#include "guild/GangDonateMaterialUI.h"
#include "inventory/ChestDetailsUI.h"
#include "inventory/GemUpgradeUI.h"
#include "inventory/PropActions.h"
#include "inventory/SmeltScene.h"
#include "platform/engine/Director.h"
#include "shop/PatchExchangeUI.h"
#include "social/FriendPromptUI.h"
#include "uikit/MessageUI.h"
#include "uikit/TabUIBar.h"
#include "uikit/WaitProgress.h"

namespace {

using props_screens_test::PropsScreenTest;
using testing_support::UiHarness;

constexpr int64_t kStack = 4242;

class PropActionsTest : public PropsScreenTest {
 protected:
  void SetUp() override {
    PropsScreenTest::SetUp();
    givePlayer(Player{});
  }
  void tap(int configId, int32_t count = 9) {
    giveStack(kStack, configId, count);
    // Reset at each tap, so a case that taps several props can expect 0 or 1 for the latest one
    // alone.
    refreshed = 0;
    PropActions::Page page;
    page.refresh = [this] { ++refreshed; };
    page.active = [] { return true; };
    PropActions::run(kStack, page);
    engine.advance(0.15);
  }
  static std::string caption(int tag) {
    auto* button = dynamic_cast<platform::ControlButton*>(testing_support::findByTag(dialog(), tag));
    return button != nullptr ? button->getTitleForState(platform::Control::State::NORMAL) : "<none>";
  }
  int refreshed = 0;
};

// What each dialog offers and what its buttons send: "sent" is "use count option", "sale count",
// "resolve" or "" for nothing.
TEST_F(PropActionsTest, EachEffectsDialogSendsItsRequest) {
  // Each stack holds 9, yet the sales of 22010 and 22013 send the typed 50 and 20 as they are; the
  // cap at the stack's count belongs to the sell-only dialog of 22026. The "使用全部" button likewise
  // sends the box's number unchecked, so 22019 with "0" gives "use 0 0".
  const struct {
    int configId;
    const char* title;
    const char* ok;
    const char* cancel;
    const char* typed;  // null: nothing typed
    int press;
    const char* sent;
  } cases[] = {
      {22005, "确认", "确认", "<none>", nullptr, MessageUI::OK_TAG, ""},
      {21201, "确认", "确认", "<none>", nullptr, MessageUI::OK_TAG, ""},
      {22077, "确认", "确认", "<none>", nullptr, MessageUI::OK_TAG, ""},
      {22007, "使用", "使用", "使用全部", "4", MessageUI::OK_TAG, "use 4 1"},
      {22018, "使用", "使用", "使用全部", "4", MessageUI::CANCEL_TAG, "use 4 0"},
      {22019, "使用", "使用", "使用全部", "0", MessageUI::CANCEL_TAG, "use 0 0"},
      {22007, "使用", "使用", "使用全部", nullptr, MessageUI::CLOSE_TAG, ""},
      {22014, "使用", "使用", "取消", nullptr, MessageUI::OK_TAG, "use 0 1"},
      {22015, "使用", "使用", "取消", nullptr, MessageUI::CANCEL_TAG, ""},
      {22023, "物品22023", "学习", "取消", nullptr, MessageUI::OK_TAG, "use 0 0"},
      {22023, "物品22023", "学习", "取消", nullptr, MessageUI::OTHER_TAG, "sale 1"},
      {22026, "物品22026", "出售", "取消", "9", MessageUI::OK_TAG, "sale 9"},
      {22027, "使用", "使用", "取消", "3", MessageUI::OK_TAG, "use 3 0"},
      {22010, "套装", "卖出", "锻造", "50", MessageUI::OK_TAG, "sale 50"},
      {22013, "矿石", "出售", "合成", "20", MessageUI::OK_TAG, "sale 20"},
      {22109, "确认", "确认", "<none>", nullptr, MessageUI::OK_TAG, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.configId) + " " + std::to_string(c.press));
    tap(c.configId);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_TRUE(UiHarness::showsText(dialog(), c.title));
    EXPECT_EQ(caption(MessageUI::OK_TAG), c.ok);
    EXPECT_EQ(caption(MessageUI::CANCEL_TAG), c.cancel);
    if (c.typed != nullptr) {
      ASSERT_TRUE(typeNumber(c.typed));
    }
    // Requests of earlier rows are still in the list, so a row is judged by what it adds: no
    // growth leaves got empty, which matches "".
    const size_t uses = sent<ReqUseGoodsMessage>().size();
    const size_t sales = sent<ReqSalePropMessage>().size();
    if (c.press == MessageUI::CLOSE_TAG) {
      ASSERT_TRUE(pressDialog(MessageUI::CLOSE_TAG));
    } else {
      ASSERT_TRUE(pressDialog(c.press));
    }
    std::string got;
    auto useList = sent<ReqUseGoodsMessage>();
    auto saleList = sent<ReqSalePropMessage>();
    if (useList.size() > uses) {
      got = "use " + std::to_string(useList.back()->count) + " " + std::to_string(useList.back()->option);
      EXPECT_EQ(useList.back()->itemId, kStack);
    } else if (saleList.size() > sales) {
      got = "sale " + std::to_string(saleList.back()->count);
      EXPECT_EQ(saleList.back()->itemId, kStack);
    }
    EXPECT_EQ(got, c.sent);
    EXPECT_EQ(dialog(), nullptr);
    // The ore sale leaves the spinner waiting for a reply that this case does not send; closing it
    // keeps it out of the next row.
    WaitProgress::Close();
    engine.advance(0.2);
  }
}

TEST_F(PropActionsTest, NumbersTheDialogRefusesSendNothing) {
  // "使用" checks the number; the sell-only dialog also caps it at the stack's count.
  const struct {
    int configId;
    const char* typed;
  } cases[] = {{22007, "0"}, {22027, ""}, {22026, "10"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.configId);
    // The 9 matters for 22026, whose typed 10 is one more than the stack holds; 0 and an empty box
    // fail whatever the count.
    tap(c.configId, 9);
    ASSERT_TRUE(typeNumber(c.typed));
    ui.pressButton(dialog(), MessageUI::OK_TAG);
    ui.settle();
    EXPECT_NE(dialog(), nullptr);
    ASSERT_TRUE(pressDialog(MessageUI::CLOSE_TAG));
  }
  EXPECT_TRUE(sent<ReqUseGoodsMessage>().empty());
  EXPECT_TRUE(sent<ReqSalePropMessage>().empty());
}

TEST_F(PropActionsTest, TheOreSaleWaitsWithTheSpinnerForItsSuccessOrItsRefusal) {
  // No instance and an instance in its normal state both count as not spinning, so the null test
  // has to come first.
  const auto spinning = [] { return WaitProgress::getInstance() != nullptr && WaitProgress::getInstance()->getState() != WaitProgress::WPNormal; };
  // The refusal runs first, so the second round also shows that a refused sale leaves the next one
  // free to start the spinner again. One sale a round makes the 2 expected at the end.
  for (bool refused : {true, false}) {
    SCOPED_TRACE(refused);
    tap(22013);
    ASSERT_TRUE(typeNumber("2"));
    pressDialog(MessageUI::OK_TAG);
    EXPECT_TRUE(spinning());
    deliverCode(3001);  // the level-up code refuses nothing
    EXPECT_TRUE(spinning());
    if (refused) {
      deliverCode(1007);
    } else {
      deliverSuccess(0);
    }
    EXPECT_FALSE(spinning());
    engine.advance(0.2);
  }
  EXPECT_EQ(sent<ReqSalePropMessage>().size(), 2u);
}

// 22009 and 22109 share effect 9 and differ in their resolve column: "碎片" gives the decompose
// button tested here, while "x" gives the plain confirm of the table above. The first OK just
// opens the question, and the request waits for the second.
TEST_F(PropActionsTest, ADecomposableAsksTwiceBeforeItSends) {
  tap(22009);
  EXPECT_EQ(caption(MessageUI::OK_TAG), "分解");
  pressDialog(MessageUI::OK_TAG);
  engine.advance(0.15);
  ASSERT_NE(dialog(), nullptr);
  EXPECT_TRUE(UiHarness::showsText(dialog(), "分解后将获得道具碎片，你确定要分解吗？"));
  EXPECT_TRUE(sent<ReqResolvePropMessage>().empty());
  pressDialog(MessageUI::OK_TAG);
  auto resolved = sent<ReqResolvePropMessage>();
  ASSERT_EQ(resolved.size(), 1u);
  EXPECT_EQ(resolved[0]->itemId, kStack);
}

TEST_F(PropActionsTest, AGuildMaterialNeedsAGuild) {
  tap(22029);
  pressDialog(MessageUI::OK_TAG);
  EXPECT_TRUE(tipShown("您还没有帮派！"));
  EXPECT_EQ(UiHarness::findPopup<GangDonateMaterialUI>(), nullptr);
  Player member;
  member.hasGang = 1;
  givePlayer(member);
  tap(22029);
  pressDialog(MessageUI::OK_TAG);
  engine.advance(0.15);
  EXPECT_NE(UiHarness::findPopup<GangDonateMaterialUI>(), nullptr);
}

// Position 4 is number1 of the stone's row. The three stages are nothing worn, a worn piece with a
// display prop, and a plain worn piece; just the last one sends a request.
TEST_F(PropActionsTest, ARemakeStoneNeedsAWornPieceOfItsPositionWithoutASpecialWeapon) {
  tap(22020);
  EXPECT_EQ(caption(MessageUI::OK_TAG), "改造");
  pressDialog(MessageUI::OK_TAG);
  EXPECT_TRUE(tipShown("请先穿戴一件" + EquipManager::getPosiName(4)));

  std::vector<std::unique_ptr<EquipInfo>> worn;
  worn.push_back(inventory_test::equip(300, inventory_test::slotRow(4)));
  worn.back()->displayPropId = 21100;
  deliverWorn(std::move(worn));
  tap(22020);
  pressDialog(MessageUI::OK_TAG);
  EXPECT_TRUE(tipShown("已经穿戴了特殊武器"));
  EXPECT_TRUE(sent<ReqUseGoodsMessage>().empty());

  std::vector<std::unique_ptr<EquipInfo>> plain;
  plain.push_back(inventory_test::equip(301, inventory_test::slotRow(4)));
  deliverWorn(std::move(plain));
  tap(22020);
  pressDialog(MessageUI::OK_TAG);
  ASSERT_EQ(sent<ReqUseGoodsMessage>().size(), 1u);
}

TEST_F(PropActionsTest, PopupsAndScenesThePropsOpen) {
  tap(10306);
  auto* upgrade = UiHarness::findPopup<GemUpgradeUI>();
  ASSERT_NE(upgrade, nullptr);
  EXPECT_EQ(upgrade->getStackId(), kStack);
  ASSERT_TRUE(ui.pressButton(upgrade, GemUpgradeUI::CLOSE_TAG));
  ui.settle();
  // The page is redrawn when the gem popup closes, though no upgrade was made.
  EXPECT_EQ(refreshed, 1);

  tap(22017);
  EXPECT_NE(UiHarness::findPopup<FriendPromptUI>(), nullptr);
  UiHarness::findPopup<FriendPromptUI>()->closeLayer();
  ui.settle();

  tap(21118);
  EXPECT_EQ(caption(MessageUI::EXCHANGE_TAG), "兑换");
  pressDialog(MessageUI::EXCHANGE_TAG);
  engine.advance(0.15);
  auto* exchange = UiHarness::findPopup<PatchExchangeUI>();
  ASSERT_NE(exchange, nullptr);
  EXPECT_EQ(exchange->m_CurrentTab, 2);
  exchange->closeLayer();
  ui.settle();

  // The two chests open their popup by kind; another chest opens nothing.
  for (const auto& [chestId, kind] : {std::pair<int, int>{21122, ChestDetailsUI::GOLD}, {21123, ChestDetailsUI::SILVER}}) {
    tap(chestId);
    auto* chest = UiHarness::findPopup<ChestDetailsUI>();
    ASSERT_NE(chest, nullptr) << chestId;
    EXPECT_EQ(chest->getKind(), kind);
    chest->closeLayer();
    ui.settle();
  }
  // 22016 has the same effect 16 as the two chests, so the choice is made by id. Popups are
  // counted whatever their type, since one of another class would be a miss too.
  const size_t before = UiHarness::popups().size();
  tap(22016);
  EXPECT_EQ(UiHarness::popups().size(), before);

  tap(22008);
  EXPECT_EQ(caption(MessageUI::CANCEL_TAG), "确定");
  pressDialog(MessageUI::OK_TAG);
  engine.advance(0.2);
  // The press swaps the scene, so the result is looked up at the Director; the cast gives null if
  // another kind of scene is running.
  auto* kungfu = dynamic_cast<KongfuScene*>(platform::Director::getInstance()->getRunningScene());
  ASSERT_NE(kungfu, nullptr);
  EXPECT_EQ(kungfu->getTabBar()->getCurrentIndex(), 2) << "the heart methods' page";
}

// The rows differ in skillid and resolve: 22004 has 201000 and a resolve value, 22104 has 202000
// and none, hence the two kung fu ids and flags. The close callback is called by hand, with true
// for a rise, so no study has to be played through.
TEST_F(PropActionsTest, AJianghuManualOpensItsStudyAndARiseRedrawsTheTab) {
  const struct {
    int configId;
    int kungfuId;
    bool decomposable;
  } cases[] = {{22004, 201000, true}, {22104, 202000, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.configId);
    tap(c.configId);
    auto* study = UiHarness::findPopup<RiversKongStudyUI>();
    ASSERT_NE(study, nullptr);
    EXPECT_EQ(study->getKungfuId(), c.kungfuId);
    EXPECT_EQ(study->isDecomposable(), c.decomposable);
    EXPECT_EQ(study->getItemId(), kStack);
    study->m_CloseCallback(false);
    EXPECT_EQ(refreshed, 0);
    study->m_CloseCallback(true);
    EXPECT_EQ(refreshed, 1);
    study->closeLayer();
    ui.settle();
  }
}

TEST_F(PropActionsTest, ASuitScrollsForgingOpensSmeltingOnItsForgingTabWithTheScroll) {
  tap(22010);
  pressDialog(MessageUI::CANCEL_TAG);  // "锻造"
  engine.advance(0.2);
  auto* smelt = dynamic_cast<SmeltScene*>(platform::Director::getInstance()->getRunningScene());
  ASSERT_NE(smelt, nullptr);
  EXPECT_EQ(smelt->getTabIndex(), 1);
  // The scene gets the stack's id, 4242, and not the prop's 22010, so it points at the very stack
  // that was tapped.
  EXPECT_EQ(smelt->getSuitID(), kStack);
}

TEST_F(PropActionsTest, TheOresCompoundOpensTheMinesCompoundPageForTheStack) {
  tap(22013);
  pressDialog(MessageUI::CANCEL_TAG);  // "合成"
  engine.advance(0.2);
  auto* mine = dynamic_cast<MineScene*>(platform::Director::getInstance()->getRunningScene());
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(mine->getTab(), 1);
  EXPECT_EQ(mine->getMine(), kStack);
  // The same dialog's OK button sells, so this shows that the compound button does not.
  EXPECT_TRUE(sent<ReqSalePropMessage>().empty());
}

// Of these ids just 21118 has a row in this props table, and no stack is given, so the page
// follows from the id alone. 21121 gets -1, the answer for a prop without a page.
TEST_F(PropActionsTest, VoucherPages) {
  const std::pair<int, int> cases[] = {{21116, 0}, {21117, 0}, {21118, 2}, {21119, 2}, {21120, 1}, {26200, 3}, {21121, -1}};
  for (const auto& [id, page] : cases) EXPECT_EQ(PropActions::voucherPage(id), page) << id;
}

}  // namespace
