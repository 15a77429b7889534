#pragma once

#include <cstdint>
#include <vector>

#include "shop/GoodsGridPage.h"
#include "uikit/PageHandlers.h"
#include "uikit/PendingRequest.h"

struct ActivityShopInfo;

// The special-offer tab of the market: the goods of the running special-offer activity, with the
// counts and prices the server sends, and their names, pictures and descriptions from the
// activity shop table. The page keeps the table entries' ids and copies of the server's goods.
class ActityShopPage : public GoodsGridPage {
 public:
  static constexpr int ACTIVITY = 10027;
  static constexpr int SUCCESS_CODE = 71;

  struct Goods {
    int32_t goodsId = 0;
    int32_t remaining = 0;
    int32_t price = 0;
  };

  static ActityShopPage* create();
  bool init() override;

  // Rebuilds the items from the goods.
  void resfresh();
  // Both do nothing for an entry that is not in the offer list.
  void onBuy(int32_t entryId, int32_t price);
  void showDetail(int32_t entryId);

  void onEnter() override;
  void onExit() override;

  const std::vector<Goods>& getGoods() const { return m_Goods; }
  const std::vector<int32_t>& getOffer() const { return m_Offer; }

 protected:
  void onItemBuy(int i) override;
  void onItemDetail(int i) override;

 private:
  void showOffer(const Message* message);
  platform::Node* getOneItem(int i);
  // The table entry of an offered id, looked up afresh; null when it is not offered.
  const ActivityShopInfo* entry(int32_t id) const;

  std::vector<int32_t> m_Offer;
  std::vector<Goods> m_Goods;
  PageHandlers m_Handlers;
  PendingRequest m_Open;
  PendingRequest m_Buy;
};
