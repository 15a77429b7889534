#pragma once

#include <functional>
#include <vector>

#include "platform/base/Geometry.h"

namespace platform {
class EventListenerTouchOneByOne;
class Node;
class ScrollView;
}  // namespace platform

// Tells a tap on a grid from a drag across it, so scrolling a grid never picks a cell.
class GridTap {
 public:
  static constexpr float SLOP = 10.0f;

  // Listens on target (owner when null) without swallowing, so the grid's scroll view still drags.
  void listen(platform::Node* owner, platform::Node* target, std::function<bool()> accepts,
              std::function<void(const platform::Vec2&)> tap);
  void stop(platform::Node* owner);

  // The first of `cells` (children of `container`, the scroll view's) under `world` that
  // `hittable` takes (any, when it is empty); null outside the scroll view's window, where
  // cells scrolled out of sight would still answer.
  static platform::Node* cellAt(platform::ScrollView* scroll, platform::Node* container,
                                const std::vector<platform::Node*>& cells, const platform::Vec2& world,
                                const std::function<bool(platform::Node*)>& hittable = {});
  // Swells a tapped cell for a moment, so the player sees which one took the tap.
  static void pulse(platform::Node* cell);

 private:
  platform::EventListenerTouchOneByOne* m_Listener = nullptr;  // held by the dispatcher
  platform::Vec2 m_Move;
};
