#pragma once

class Message;

// The payment hand-off: the server's order (ResPlayMoneyMessage) becomes the Java side's Pay
// call, and the server's confirmation (ResPlaySuccessMessage) is reported to the analytics kit
// and the Java side. An order is handed over only while a purchase request of this client is
// waiting for it, and once per request; any other order is logged without its contents and
// dropped. Main thread.
class PayOrder {
 public:
  // The recharge and market pages call this when their purchase request was accepted by the
  // link, and clear it when they leave; a relogin and an account switch clear it too.
  static void markPurchasePending();
  static void clearPurchasePending();
  static bool isPurchasePending();

  // What those pages register when they come on screen: handlePayOrder as the global handler of
  // the order, reportPaySuccess under the key "PlaySuccessMessage" on the scene's receiver.
  static void registerHandlers();

  static void handlePayOrder(Message* message);
  static void reportPaySuccess(Message* message);
  // The market's button for a player who already holds the gold card.
  static void showGoldCardNotice();
};
