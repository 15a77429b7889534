/*
 * Defines the three payment links, each empty until something is assigned.
 */
#include "uikit/PaymentLinks.h"

std::function<bool(std::unique_ptr<Message> request)> PaymentLinks::sendPurchase;
std::function<void(Message* order)> PaymentLinks::handleOrder;
std::function<void(Message* success)> PaymentLinks::reportPaySuccess;
