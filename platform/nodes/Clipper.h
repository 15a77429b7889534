#pragma once

#include "platform/base/Geometry.h"

namespace platform {

class Node;

// A node that shows its descendants only inside some region (a scroll view's rectangle, a clipping
// node's stencil). Touch targets inside it ask their clippers whether a touch point is visible.
class Clipper {
 public:
  virtual ~Clipper() = default;
  // False while the clipper clips nothing (clipping switched off).
  virtual bool isClipping() const = 0;
  virtual bool containsWorldPoint(const Vec2& worldPoint) const = 0;
};

// Whether every clipping ancestor of `node` shows `worldPoint`: a button inside a scrolled list
// reacts only to touches inside the list's rectangle.
bool isPointInsideClippingAncestors(const Node* node, const Vec2& worldPoint);

}  // namespace platform
