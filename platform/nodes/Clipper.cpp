/*
 * Tells whether a world point lies inside every active clipper above a node; the node's own
 * clipping is not consulted, and a null node gives false.
 */
#include "platform/nodes/Clipper.h"

#include "platform/engine/Node.h"

namespace platform {

bool isPointInsideClippingAncestors(const Node* node, const Vec2& worldPoint) {
  if (node == nullptr) return false;
  for (const Node* p = node->getParent(); p != nullptr; p = p->getParent()) {
    const auto* clipper = dynamic_cast<const Clipper*>(p);
    if (clipper != nullptr && clipper->isClipping() && !clipper->containsWorldPoint(worldPoint)) {
      return false;
    }
  }
  return true;
}

}  // namespace platform
