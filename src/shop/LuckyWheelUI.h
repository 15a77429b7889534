#pragma once

#include "platform/engine/Layer.h"

// The shop features' lucky-wheel page of the activity window (activity 10046), built inside the window's page node.
//
// FIXME: a placeholder until its own screen is built: an empty layer of the page's size.
class LuckyWheelUI : public platform::Layer {
 public:
  // Adds itself to `parent`; null without one.
  static LuckyWheelUI* create(platform::Node* parent);
  bool init(platform::Node* parent);
};
