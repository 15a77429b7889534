#pragma once

#include "uikit/SceneBase.h"

// The famous-sect scene.
//
// FIXME: a placeholder until its own screen is built: the bare scene only.
class MingmenScene : public SceneBase {
 public:
  static MingmenScene* create();
  bool init() override;
};
