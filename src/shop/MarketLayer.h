#pragma once

#include <cstdint>
#include <deque>
#include <utility>
#include <string>
#include <vector>

#include "platform/widgets/Control.h"
#include "uikit/PageHandlers.h"
#include "uikit/PendingRequest.h"
#include "uikit/TabLayer.h"

namespace platform {
class Label;
class Node;
}  // namespace platform

struct PropUseNum;

// The market tab: the six goods of the market store in two rows of three, bought one by one or
// all at once, and refreshed free when the countdown has run out or for ingots; with card
// purchases on, the gold-card and supreme-card panels at the top start a payment.
//
// The page keeps its own copies of the goods it shows. A goods bought here leaves the copies (and
// the store) as its request is sent; its cell stays on the board, dead, until the next rebuild.
class MarketLayer : public TabLayer {
 public:
  static constexpr int BOARD_TAG = 50;
  static constexpr int CELL_TAG_BASE = 1000;
  static constexpr int PICTURE_TAG_BASE = 2000;
  static constexpr int BUY_ALL_TAG = 100;
  static constexpr int REFRESH_TAG = 200;
  static constexpr int COUNTDOWN_TAG = 47;
  static constexpr int GOLD_CARD_INFO_TAG = 1;
  static constexpr int GOLD_CARD_BUY_TAG = 2;
  static constexpr int SUPREME_CARD_INFO_TAG = 3;
  static constexpr int SUPREME_CARD_BUY_TAG = 4;
  static constexpr int64_t CARD_REQUEST_GAP_MS = 5000;

  // Goods i's cell and buy button (1000 + i) and picture button (2000 + i). From goods 1,000 on
  // the two ranges would meet, so each further thousand goods gets its own pair of ranges past
  // 3000: a tag names one button of one goods whatever the count.
  static int cellTag(int i);
  static int pictureTag(int i);

  // One goods as the page shows it; `sold` once its purchase request went out.
  struct Goods {
    int8_t slot = 0;
    int32_t itemId = 0;
    int8_t priceType = 0;
    int8_t discount = 10;
    int32_t price = 0;
    bool sold = false;
  };

  static MarketLayer* create();
  bool init() override;

  // Reloads the countdown and the goods and rebuilds the grid.
  void refresh() override;
  void tickDown(float dt);
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);
  void onBtnBuyVipTouch(platform::Ref* sender, platform::Control::EventType event);

  void onEnter() override;
  void onExit() override;

  // "当前可免费刷新" at 0 or below, else the time left before the free refresh.
  static std::string countdownText(int32_t seconds);
  // The uses of pill `itemId` (20001 to 20014) left to the player, from the VIP row's
  // "medicine" and the player's use records.
  static int pillUsesLeft(int32_t itemId, int medicine, const std::vector<const PropUseNum*>& uses);

  const std::vector<Goods>& getGoods() const { return m_Goods; }
  int32_t getCountdown() const { return m_Countdown; }
  platform::Node* getBoard() const { return m_Board; }
  platform::Label* getCountdownLabel() const { return m_CountdownLabel; }
  bool hasCardPanels() const { return m_CardPanels; }

 private:
  platform::Node* getSellItem(const Goods& goods, int i);
  void addCardPanel(bool goldCard, float x);
  void buy(int index);
  void showDetail(int index);
  void onAttributesUp(Message* message);
  void sendCardRequest(bool goldCard);

  float m_Scale = 1.0f;
  std::vector<Goods> m_Goods;
  int32_t m_Countdown = 0;
  platform::Label* m_CountdownLabel = nullptr;  // child
  platform::Node* m_Board = nullptr;            // child
  bool m_CardPanels = false;
  // Monotonic milliseconds of the last card request; none yet while m_CardRequested is false.
  int64_t m_LastCardRequest = 0;
  bool m_CardRequested = false;
  // Ingot purchases sent and not yet confirmed (name, price), reported to the analytics kit as
  // the server confirms them.
  // A purchase waits under the spinner for its own success code.
  PendingRequest m_Buy;
  PageHandlers m_Handlers;
};
