#pragma once

#include "uikit/TabLayer.h"

// A tab page of the task scene that shows nothing: no scene opens it, and its refresh is empty.
class TaskRewardLayer : public TabLayer {
 public:
  PLATFORM_CREATE_FUNC(TaskRewardLayer)
  bool init() override;
  void refresh() override;
};
