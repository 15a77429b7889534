#pragma once

#include "uikit/SceneBase.h"

// The team scene.
//
// FIXME: a placeholder until its own screen is built: the bare scene only.
class TeamScene : public SceneBase {
 public:
  static TeamScene* create();
  bool init() override;
};
