#pragma once

#include "uikit/SceneBase.h"

// The equipment scene, with the bottom bar at index 2.
//
// FIXME: a placeholder until its pages are built: the bottom bar and what the shell reads.
class EquipScene : public SceneBase {
 public:
  static EquipScene* create();
  bool init() override;

};
