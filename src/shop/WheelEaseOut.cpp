/*
 * Creates the easing action in two steps: a failed init() releases it and gives null, a successful
 * one returns it autoreleased.
 */
#include "shop/WheelEaseOut.h"

#include <new>

WheelEaseOut* WheelEaseOut::create(platform::ActionInterval* inner) {
  auto* action = new (std::nothrow) WheelEaseOut();
  if (action != nullptr && action->init(inner)) {
    action->autorelease();
    return action;
  }
  if (action != nullptr) action->release();
  return nullptr;
}
