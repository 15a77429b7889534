#pragma once

#include "uikit/SceneBase.h"

// The guild-fight scene.
//
// FIXME: a placeholder until its own screen is built: the bare scene only.
class GangFightScene : public SceneBase {
 public:
  static GangFightScene* create();
  bool init() override;
};
