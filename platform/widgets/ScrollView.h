#pragma once

#include "platform/engine/EventListener.h"
#include "platform/engine/Layer.h"
#include "platform/nodes/Clipper.h"
#include "platform/widgets/TouchInterceptor.h"

namespace platform {

class ScrollView;

class ScrollViewDelegate {
 public:
  virtual ~ScrollViewDelegate() = default;
  virtual void scrollViewDidScroll(ScrollView*) {}
  virtual void scrollViewDidZoom(ScrollView*) {}
};

// A window (the view, this node's content size) onto a larger container node that moves under
// it. The content offset is the container's position: (0, 0) shows the container's bottom-left
// corner; the minimum offset (view size − container size) shows its top-right. Without bounce
// every offset is kept between the minimum and the maximum (0, 0); with bounce a drag may pull
// past them and the view settles back when the finger lifts.
//
// Percent scrolling follows the list convention: vertical 0 % shows the top of the container and
// 100 % its bottom; horizontal 0 % shows the left end and 100 % the right end.
//
// The view claims touches that start inside its rectangle (while touch is enabled and it is
// visible); with clipping on (the default) children outside the rectangle are not shown and do not
// react to touches. Dump: direction, view, container, offset, bounce, clip.
class ScrollView : public Layer, public Clipper, public TouchInterceptor {
 public:
  enum class Direction { NONE, HORIZONTAL, VERTICAL, BOTH };

  static ScrollView* create();
  static ScrollView* create(const Size& viewSize, Node* container = nullptr);
  bool init() override;
  virtual bool initWithViewSize(const Size& viewSize, Node* container);

  void setDirection(Direction direction) { m_direction = direction; }
  Direction getDirection() const { return m_direction; }

  // The view size is the node's content size.
  void setViewSize(const Size& size) { setContentSize(size); }
  Size getViewSize() const { return getContentSize(); }

  // Replaces the container (a new empty node when null); children go into the container.
  void setContainer(Node* container);
  Node* getContainer() const { return m_container; }
  Node* getInnerContainer() const { return m_container; }
  void setContainerSize(const Size& size);
  void setInnerContainerSize(const Size& size) { setContainerSize(size); }
  Size getContainerSize() const;
  Size getInnerContainerSize() const { return getContainerSize(); }

  // Immediately, or over 0.15 s when animated.
  void setContentOffset(const Vec2& offset, bool animated = false);
  void setContentOffsetInDuration(const Vec2& offset, float seconds, bool eased = false);
  Vec2 getContentOffset() const;
  Vec2 minContainerOffset() const;
  Vec2 maxContainerOffset() const;
  bool isAnimating() const { return m_animating; }

  void scrollToPercentVertical(float percent, float seconds, bool attenuated);
  void scrollToPercentHorizontal(float percent, float seconds, bool attenuated);
  void scrollToPercentBothDirection(const Vec2& percent, float seconds, bool attenuated);
  void scrollToTop(float seconds, bool attenuated) { scrollToPercentVertical(0.0f, seconds, attenuated); }
  void scrollToBottom(float seconds, bool attenuated) { scrollToPercentVertical(100.0f, seconds, attenuated); }
  void scrollToLeft(float seconds, bool attenuated) { scrollToPercentHorizontal(0.0f, seconds, attenuated); }
  void scrollToRight(float seconds, bool attenuated) { scrollToPercentHorizontal(100.0f, seconds, attenuated); }
  void jumpToPercentVertical(float percent) { scrollToPercentVertical(percent, 0.0f, false); }
  void jumpToPercentHorizontal(float percent) { scrollToPercentHorizontal(percent, 0.0f, false); }
  void jumpToTop() { jumpToPercentVertical(0.0f); }
  void jumpToBottom() { jumpToPercentVertical(100.0f); }
  float getScrolledPercentVertical() const;
  float getScrolledPercentHorizontal() const;

  void setBounceable(bool bounceable) { m_bounceable = bounceable; }
  bool isBounceable() const { return m_bounceable; }
  void setBounceEnabled(bool enabled) { m_bounceable = enabled; }
  bool isBounceEnabled() const { return m_bounceable; }
  void setTouchEnabled(bool enabled) { m_touchEnabled = enabled; }
  bool isTouchEnabled() const { return m_touchEnabled; }
  void setClippingToBounds(bool clipping) { m_clipping = clipping; }
  bool isClippingToBounds() const { return m_clipping; }
  void setClippingEnabled(bool clipping) { m_clipping = clipping; }

  void setDelegate(ScrollViewDelegate* delegate) { m_delegate = delegate; }
  ScrollViewDelegate* getDelegate() const { return m_delegate; }
  bool isDragging() const { return m_dragging; }
  bool isTouchMoved() const { return m_touchMoved; }

  // Children are added to the container.
  void addChild(Node* child) override;
  void addChild(Node* child, int localZOrder) override;
  void addChild(Node* child, int localZOrder, int tag) override;
  void addChild(Node* child, int localZOrder, const std::string& name) override;

  // The view's rectangle in world space.
  Rect getViewRect() const;
  bool isClipping() const override { return m_clipping; }
  bool containsWorldPoint(const Vec2& worldPoint) const override;

  void onEnter() override;
  void onExit() override;
  void describe(NodeDescription& out) const override;

  // A drag that begins on a button inside (see TouchInterceptor).
  void interceptTouchBegan(Touch* touch, Event* event) override;
  void interceptTouchMoved(Touch* touch, Event* event) override;
  void interceptTouchEnded(Touch* touch, Event* event) override;
  bool hasTakenTouch(const Touch* touch) const override;
  void adoptTouch(int touchId) override;

  ScrollView() = default;

 protected:
  virtual bool onTouchBegan(Touch* touch, Event* event);
  virtual void onTouchMoved(Touch* touch, Event* event);
  virtual void onTouchEnded(Touch* touch, Event* event);
  virtual void onTouchCancelled(Touch* touch, Event* event);
  // Every change of offset ends here.
  virtual void didScroll();
  // Into range: a container smaller than the view rests at its top-left, and a vertical
  // (horizontal) view keeps the container at its left (top) edge across its direction.
  Vec2 clampOffset(const Vec2& offset) const;
  // The finger's last move in this view's space (where the container's offset lives).
  Vec2 touchDeltaInView(const Touch* touch) const;
  // Past this many points a touch is a drag, not a tap.
  static constexpr float kDragThreshold = 5.0f;

 private:
  void moveContainer(const Vec2& offset);
  void stepAnimation(float dt);
  void stopAnimation();
  void relocate();

  Node* m_container = nullptr;  // child
  Direction m_direction = Direction::BOTH;
  bool m_bounceable = true;
  bool m_touchEnabled = true;
  bool m_clipping = true;
  ScrollViewDelegate* m_delegate = nullptr;
  EventListenerTouchOneByOne* m_listener = nullptr;
  int m_touchId = -1;
  bool m_intercepted = false;  // the touch reaches us through a button
  bool m_dragging = false;
  bool m_touchMoved = false;
  Vec2 m_touchTravel;

  bool m_animating = false;
  bool m_animEased = false;
  Vec2 m_animFrom;
  Vec2 m_animTo;
  float m_animDuration = 0.0f;
  float m_animElapsed = 0.0f;
};

}  // namespace platform
