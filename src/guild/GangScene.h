#pragma once

#include "uikit/SceneBase.h"

// The guild home scene of a player in a guild.
//
// FIXME: a placeholder until its own screen is built: the bare scene only.
class GangScene : public SceneBase {
 public:
  static GangScene* create();
  bool init() override;
};
