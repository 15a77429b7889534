#pragma once

#include "uikit/SceneBase.h"

// The martial-convention scene.
//
// FIXME: a placeholder until its own screen is built: the bare scene only.
class MartialConventionScene : public SceneBase {
 public:
  static MartialConventionScene* create();
  bool init() override;
};
