#pragma once

#include <memory>

#include "uikit/PendingRequest.h"

class Message;

// The payment hand-off: the server's order (ResPlayMoneyMessage) becomes the Java side's Pay
// call, and the server's confirmation (ResPlaySuccessMessage) is reported to the analytics kit
// and the Java side. An order is handed over only while a purchase request of this client is
// waiting for it, and once per request: the guard counts the purchase requests that wait, each
// order consumes one, a refusal or a time-out of a request gives its one back. Any other order is
// logged without its contents and dropped. Main thread.
class PayOrder {
 public:
  // Sends a purchase request that the server answers with an order: through `wait` (its spinner
  // and `done`) when given, otherwise with no spinner. False, with nothing counted, when it was
  // not sent.
  static bool sendPurchase(std::unique_ptr<Message> request, PendingRequest* wait = nullptr,
                           PendingRequest::Done done = {});
  // One more purchase request waits for its order / none waits any more (a relogin, an account
  // switch).
  static void markPurchasePending();
  static void clearPurchasePending();
  static bool isPurchasePending();
  static int pendingPurchases();

  // What those pages register when they come on screen: handlePayOrder as the global handler of
  // the order, reportPaySuccess under the key "PlaySuccessMessage" on the scene's receiver.
  static void registerHandlers();

  static void handlePayOrder(Message* message);
  static void reportPaySuccess(Message* message);
  // The market's button for a player who already holds the gold card.
  static void showGoldCardNotice();
};
