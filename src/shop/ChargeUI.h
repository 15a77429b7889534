#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/widgets/Control.h"
#include "uikit/PageHandlers.h"
#include "uikit/TabLayer.h"

namespace platform {
class Dictionary;
class Node;
class ScrollView;
}  // namespace platform

class Message;

// The recharge tab of the recharge and VIP popup: the recharge rows (the gold card and the
// supreme card first while card purchases are on, then the ingot packs by rising id), three to a
// row. A press asks the server for an order; the order goes to the Java side's payment through
// the payment hand-off (app/PayOrder), which hands over only an order this client asked for.
class ChargeUI : public TabLayer {
 public:
  static constexpr int CELL_TAG_BASE = 100;
  static constexpr int BUY_TAG_BASE = 1000;
  static constexpr int PICTURE_TAG_BASE = 2000;
  static constexpr int BADGE_TAG = 10;
  static constexpr int64_t REQUEST_GAP_MS = 5000;
  static constexpr const char* TEXTURE = "Images/Images13.pvr.ccz";

  static ChargeUI* create();
  bool init() override;

  // The listed recharge ids: packs ascending, with the cards in front while `cardsOn`.
  static std::vector<int32_t> listItems(platform::Dictionary* table, bool cardsOn);
  // The picture of the n-th ingot pack (from 1): "recharge%d.png", 9 at most.
  static std::string packPicture(int n);

  // Shows or hides the first-charge badge of recharge id `id`.
  void refreshFirstChargeState(int32_t id, int8_t state);
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  // The hand-off's two handlers, as both purchase pages register them: the order's global
  // handler, and the payment confirmation under the page's own key in `handlers`. A
  // confirmation is reported once per order text, however many pages hear it.
  static void registerPayHandlers(PageHandlers& handlers, const std::string& successKey);
  static void reportPaySuccess(Message* message);
  // Sends a purchase request (a recharge row or a card) and, once the link has taken it, tells the
  // hand-off that an order is expected. False when the link refused it.
  static bool sendPurchase(std::unique_ptr<Message> request);
  // Forgets the reported orders (tests).
  static void forgetReportedPayments();

  void onEnter() override;
  void onExit() override;

  const std::vector<int32_t>& getItems() const { return m_Items; }
  platform::ScrollView* getScrollView() const { return m_ScrollView; }
  platform::Node* getCell(int m) const;

 private:
  platform::Node* getSellItem(int m, int id, int gold, int type);

  std::vector<int32_t> m_Items;
  int m_PackCount = 0;
  int64_t m_LastRequest = 0;
  bool m_Requested = false;
  platform::ScrollView* m_ScrollView = nullptr;  // child
  platform::Node* m_Content = nullptr;           // the scroll view's container
  PageHandlers m_Handlers;
};
