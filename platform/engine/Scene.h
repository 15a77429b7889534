#pragma once

#include "platform/engine/Node.h"

namespace platform {

// The root of a screen; its content size is the director's window size.
class Scene : public Node {
 public:
  static Scene* create();
  bool init() override;
};

}  // namespace platform
