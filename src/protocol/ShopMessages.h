#pragma once

// Module 111: the market's goods, refresh and purchases, the dragon-soul shop, purchases of
// extra attempts, and the goods of the honour exchange.

#include <cstdint>
#include <memory>
#include <vector>

#include "protocol/Bean.h"
#include "protocol/Message.h"

struct SellGoods final : Record<SellGoods> {
  WUXIA_RECORD(SellGoods)
  // Sent back by a purchase.
  int8_t slot = 0;
  int32_t itemId = 0;
  // 1 ingots, 2 silver, 3 honour, 4 prestige.
  int8_t priceType = 0;
  // In tenths of the full price; 10 is full price.
  int8_t discount = 0;
  int32_t price = 0;
  WUXIA_FIELDS(slot, itemId, priceType, discount, price)
};

struct ReqRefreshGoodsMessage final : MessageOf<ReqRefreshGoodsMessage> {
  WUXIA_MESSAGE(ReqRefreshGoodsMessage, 111101)
  // 1 the market, 2 the honour exchange.
  int8_t shopKind = 0;
  WUXIA_FIELDS(shopKind)
};

struct ReqShopGoodsMessage final : MessageOf<ReqShopGoodsMessage> {
  WUXIA_MESSAGE(ReqShopGoodsMessage, 111102)
  // 0 buys everything on sale.
  int8_t slot = 0;
  WUXIA_FIELDS(slot)
};

struct ReqExchangeGoodsMessage final : MessageOf<ReqExchangeGoodsMessage> {
  WUXIA_MESSAGE(ReqExchangeGoodsMessage, 111103)
  int8_t slot = 0;
  WUXIA_FIELDS(slot)
};

struct ReqExchangeMoneyMessage final : MessageOf<ReqExchangeMoneyMessage> {
  WUXIA_MESSAGE(ReqExchangeMoneyMessage, 111104)
  int8_t value1 = 0;
  WUXIA_FIELDS(value1)
};

struct ReqBuyNumberMessage final : MessageOf<ReqBuyNumberMessage> {
  WUXIA_MESSAGE(ReqBuyNumberMessage, 111105)
  // What one more of is bought: 1 boss challenge, 4 team-contest fight, 5 solo-contest fight,
  // 6 team-copy challenge, 7 sect-contest fight, 8 hour of mining time.
  int8_t kind = 0;
  WUXIA_FIELDS(kind)
};

struct ReqGetDollarMessage final : MessageOf<ReqGetDollarMessage> {
  WUXIA_MESSAGE(ReqGetDollarMessage, 111106)
  WUXIA_FIELDS()
};

struct ReqBuyLongHunMessage final : MessageOf<ReqBuyLongHunMessage> {
  WUXIA_MESSAGE(ReqBuyLongHunMessage, 111107)
  // Row of Config/DragonConfig.xml.
  int32_t dragonId = 0;
  WUXIA_FIELDS(dragonId)
};

struct ReqBuyVipGiftMessage final : MessageOf<ReqBuyVipGiftMessage> {
  WUXIA_MESSAGE(ReqBuyVipGiftMessage, 111108)
  int8_t value1 = 0;
  WUXIA_FIELDS(value1)
};

struct ReqVipGetSkillMessage final : MessageOf<ReqVipGetSkillMessage> {
  WUXIA_MESSAGE(ReqVipGetSkillMessage, 111109)
  int32_t value1 = 0;
  WUXIA_FIELDS(value1)
};

struct ResSellGoodsMessage final : MessageOf<ResSellGoodsMessage> {
  WUXIA_MESSAGE(ResSellGoodsMessage, 111201)
  // Ingot price of the next paid refresh.
  int16_t refreshCost = 0;
  std::vector<std::unique_ptr<SellGoods>> goods;
  WUXIA_FIELDS(refreshCost, goods)
};

struct ResExchangeGoodsMessage final : MessageOf<ResExchangeGoodsMessage> {
  WUXIA_MESSAGE(ResExchangeGoodsMessage, 111202)
  std::vector<std::unique_ptr<SellGoods>> goods;
  WUXIA_FIELDS(goods)
};

struct ResRefrenseDollarMessage final : MessageOf<ResRefrenseDollarMessage> {
  WUXIA_MESSAGE(ResRefrenseDollarMessage, 111203)
  int16_t value1 = 0;
  WUXIA_FIELDS(value1)
};

// Every class of the module, for the catalogue-wide tables (factory tests, schema, JSON).
#define WUXIA_SHOP_MESSAGES(X)                                                                     \
  X(ReqRefreshGoodsMessage) X(ReqShopGoodsMessage) X(ReqExchangeGoodsMessage)                      \
  X(ReqExchangeMoneyMessage) X(ReqBuyNumberMessage) X(ReqGetDollarMessage)                         \
  X(ReqBuyLongHunMessage) X(ReqBuyVipGiftMessage) X(ReqVipGetSkillMessage) X(ResSellGoodsMessage)  \
  X(ResExchangeGoodsMessage) X(ResRefrenseDollarMessage)
#define WUXIA_SHOP_RECORDS(X)                                                                      \
  X(SellGoods)
