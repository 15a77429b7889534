#pragma once

#include "uikit/SceneBase.h"

// The task scene (tabbed), with the bottom bar at index 5.
//
// FIXME: a placeholder until the tasks' pages are built: the bottom bar only.
class TaskScene : public SceneBase {
 public:
  static TaskScene* create();
  bool init() override;
};
