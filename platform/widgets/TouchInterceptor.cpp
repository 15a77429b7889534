/*
 * Climbs from a node's parent to the root and returns the first ancestor that is also a
 * TouchInterceptor.
 */
#include "platform/widgets/TouchInterceptor.h"

#include "platform/engine/Node.h"

namespace platform {

TouchInterceptor* findTouchInterceptor(const Node* node) {
  for (Node* at = node != nullptr ? node->getParent() : nullptr; at != nullptr; at = at->getParent()) {
    if (auto* interceptor = dynamic_cast<TouchInterceptor*>(at)) return interceptor;
  }
  return nullptr;
}

}  // namespace platform
