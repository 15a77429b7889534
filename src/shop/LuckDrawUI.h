#pragma once

#include "platform/engine/Layer.h"

// The lucky-draw page of the activity window (activity 10009), built inside the window's page node.
//
// FIXME: a placeholder until its own screen is built: an empty layer of the page's size.
class LuckDrawUI : public platform::Layer {
 public:
  // Adds itself to `parent`; null without one.
  static LuckDrawUI* create(platform::Node* parent);
  bool init(platform::Node* parent);
};
