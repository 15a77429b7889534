/*
 * Connects the shop's screens to the switchboard, so that other code can open them through slots
 * without including their headers. Each slot holds a function that creates its screen on demand;
 * nothing is built while the slots are being filled.
 */
#include "shop/ShopSlots.h"

#include "shop/ChargeAndVipUI.h"
#include "shop/ExchangeCdkeyUI.h"
#include "shop/GetLotteryAward.h"
#include "shop/LuckDrawUI.h"
#include "shop/LuckyWheelUI.h"
#include "shop/MarketScene.h"
#include "shop/PatchExchangeUI.h"
#include "uikit/SlotOpeners.h"

void fillShopSlots(Switchboard::Shop& slots) {
  slots.openCharge.fill([](int tab) { return shownPopUI(ChargeAndVipUI::create(tab)); });
  slots.openCdkey.fill([] { return shownPopUI(ExchangeCdkeyUI::create()); });
  slots.openLotteryAward.fill([](const std::vector<YaoJiangGoods*>& prizes) { return shownPopUI(GetLotteryAward::create(prizes)); });
  slots.openPatchExchange.fill([](int tab) { return shownPopUI(PatchExchangeUI::create(tab)); });
  // The stated return type makes the lambda yield the base scene pointer.
  slots.marketScene.fill([](int tab) -> SceneBase* { return MarketScene::create(tab); });
  // The two page fillers build into a node the caller supplies and return nothing.
  slots.fillLuckDrawPage.fill([](platform::Node* page) { LuckDrawUI::create(page); });
  slots.fillLuckyWheelPage.fill([](platform::Node* page) { LuckyWheelUI::create(page); });
}
