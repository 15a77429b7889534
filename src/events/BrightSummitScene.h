#pragma once

#include "uikit/SceneBase.h"

// The bright-summit scene.
//
// FIXME: a placeholder until its own screen is built: the bare scene only.
class BrightSummitScene : public SceneBase {
 public:
  static BrightSummitScene* create();
  bool init() override;
};
