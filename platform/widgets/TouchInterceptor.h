#pragma once

#include "platform/engine/Event.h"

namespace platform {

class Node;

// A scrolling container (scroll, table or page view) that may take over a touch that began on a
// button inside it. A swallowing button hands the container its touch's begin, moves and end; a
// non-swallowing one leaves them to the container's own listener. Either way, once the drag
// passes the container's threshold the container owns the touch (it hears the rest directly)
// and the button cancels its press: no click, highlight and zoom undone. A tap stays the
// button's, and is not the container's own tap (no cell touched).
class TouchInterceptor {
 public:
  virtual ~TouchInterceptor() = default;
  virtual void interceptTouchBegan(Touch* touch, Event* event) = 0;
  virtual void interceptTouchMoved(Touch* touch, Event* event) = 0;
  virtual void interceptTouchEnded(Touch* touch, Event* event) = 0;
  // The button leaves the screen mid-press: the container hears the rest of the touch directly.
  virtual void adoptTouch(int touchId) = 0;
  // Whether the container has taken `touch` from the button.
  virtual bool hasTakenTouch(const Touch* touch) const = 0;
};

// The nearest scrolling ancestor of `node`, or null.
TouchInterceptor* findTouchInterceptor(const Node* node);

}  // namespace platform
