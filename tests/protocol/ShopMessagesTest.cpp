/*
 * Checks two shop messages that carry lists of goods, one empty with a refresh cost in front and
 * one with a single item that is also read back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "protocol/ShopMessages.h"

namespace {

std::vector<unsigned char> bytesOf(const ByteBuf& buf) {
  const auto* start = reinterpret_cast<const unsigned char*>(buf.getBuf());
  return {start + buf.readPosition(), start + buf.writePosition()};
}

}  // namespace

TEST(ShopMessages, EmptyGoodsListIsFourBytes) {
  ResSellGoodsMessage sell;
  sell.refreshCost = 20;
  ByteBuf buf;
  sell.write_to(buf);
  // The cost is an int16 before the list count.
  EXPECT_EQ(bytesOf(buf), (std::vector<unsigned char>{0, 20, 0, 0}));
}

TEST(ShopMessages, GoodsSlotLayout) {
  ResExchangeGoodsMessage exchange;
  auto goods = std::make_unique<SellGoods>();
  goods->slot = 3;
  goods->itemId = 40001;
  goods->priceType = 3;
  goods->discount = 8;
  goods->price = 1200;
  exchange.goods.push_back(std::move(goods));
  ByteBuf buf;
  exchange.write_to(buf);
  // Count 1, then eleven bytes: slot, itemId 40001 as 0x9c41, priceType, discount, and price 1200
  // as 0x04b0.
  EXPECT_EQ(bytesOf(buf), (std::vector<unsigned char>{0, 1, 3, 0, 0, 0x9c, 0x41, 3, 8, 0, 0,
                                                      0x04, 0xb0}));

  ResExchangeGoodsMessage back;
  back.read_from(buf);
  // Must hold before goods[0] is touched, as operator[] does not check its index.
  ASSERT_EQ(back.goods.size(), 1u);
  EXPECT_EQ(back.goods[0]->discount, 8);
  EXPECT_EQ(back.goods[0]->price, 1200);
}
