#pragma once

#include <functional>
#include <memory>

class Message;

// The shell's payment hand-off as the purchase pages reach it: the order goes to the Java side
// and the payment guard counts the purchases waiting for one. The shell fills these links at
// launch; empty links send nothing and hand nothing over. Main thread.
struct PaymentLinks {
  // Sends a purchase request that the server answers with an order; false, nothing counted,
  // when it was not sent.
  static std::function<bool(std::unique_ptr<Message> request)> sendPurchase;
  // Hands an order that came to the Java side's payment screen.
  static std::function<void(Message* order)> handleOrder;
  // Reports a confirmed payment to the analytics kit.
  static std::function<void(Message* success)> reportPaySuccess;

  PaymentLinks() = delete;
};
