#pragma once

#include <functional>

#include "platform/base/Geometry.h"

namespace platform {
class EventListenerTouchOneByOne;
class Node;
}  // namespace platform

// Tells a tap on a grid from a drag across it, so scrolling a grid never picks a cell.
class GridTap {
 public:
  static constexpr float SLOP = 10.0f;

  // Listens on target (owner when null) without swallowing, so the grid's scroll view still drags.
  void listen(platform::Node* owner, platform::Node* target, std::function<bool()> accepts,
              std::function<void(const platform::Vec2&)> tap);
  void stop(platform::Node* owner);

 private:
  platform::EventListenerTouchOneByOne* m_Listener = nullptr;  // held by the dispatcher
  platform::Vec2 m_Move;
};
