#pragma once

#include "platform/engine/Layer.h"

// The world-boss entry panel, added to the hub as a child.
//
// FIXME: a placeholder until its own screen is built: an empty layer only.
class WorldBossUI : public platform::Layer {
 public:
  static WorldBossUI* create();
  bool init() override;
};
