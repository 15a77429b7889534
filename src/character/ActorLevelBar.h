#pragma once

#include "platform/engine/Layer.h"

// The head box of the hub: the player's picture, name, level and experience.
//
// FIXME: a placeholder until its own screen is built: an empty layer only.
class ActorLevelBar : public platform::Layer {
 public:
  static ActorLevelBar* create();
  bool init() override;

  // Redraws the box from the player record; nothing yet.
  void refreshData() {}
};
