#pragma once

#include "uikit/SceneBase.h"

// The smelting scene.
//
// FIXME: a placeholder until its own screen is built: the bare scene only.
class SmeltScene : public SceneBase {
 public:
  static SmeltScene* create();
  bool init() override;
};
