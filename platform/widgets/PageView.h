#pragma once

#include <functional>
#include <vector>

#include "platform/engine/EventListener.h"
#include "platform/engine/Layer.h"
#include "platform/nodes/Clipper.h"
#include "platform/widgets/TouchInterceptor.h"

namespace platform {

// Horizontal pages of the view's size, side by side in an inner container; one page shows at a
// time. A drag turns to the next or previous page when it travels more than a quarter of the
// width, else it settles back. The page-turning event fires whenever the view settles on a page
// after a drag or a scrollToPage. removeAllPages stops a turn under way; zero pages is a valid
// state (nothing turns). Dump: pages, current.
class PageView : public Layer, public Clipper, public TouchInterceptor {
 public:
  enum class EventType { TURNING };
  using Callback = std::function<void(Ref* sender, EventType type)>;

  PLATFORM_CREATE_FUNC(PageView)
  bool init() override;

  void addPage(Node* page);
  void insertPage(Node* page, int index);
  void removePage(Node* page);
  void removePageAtIndex(ssize_t index);
  void removeAllPages();
  const std::vector<Node*>& getPages() const { return m_pages; }
  Node* getPage(ssize_t index) const;

  // Animated over 0.3 s; the event fires when it arrives.
  void scrollToPage(ssize_t index);
  void scrollToPage(ssize_t index, float seconds);
  // At once, without an event.
  void setCurrentPageIndex(ssize_t index);
  ssize_t getCurrentPageIndex() const { return m_current; }
  ssize_t getCurPageIndex() const { return m_current; }

  void addEventListener(Callback callback) { m_callback = std::move(callback); }
  void setTouchEnabled(bool enabled) { m_touchEnabled = enabled; }
  bool isTouchEnabled() const { return m_touchEnabled; }

  void setContentSize(const Size& size) override;
  Node* getInnerContainer() const { return m_container; }

  bool isClipping() const override { return true; }
  bool containsWorldPoint(const Vec2& worldPoint) const override;

  void onEnter() override;
  void onExit() override;
  void describe(NodeDescription& out) const override;

  // A drag that begins on a button on a page (see TouchInterceptor).
  void interceptTouchBegan(Touch* touch, Event* event) override;
  void interceptTouchMoved(Touch* touch, Event* event) override;
  void interceptTouchEnded(Touch* touch, Event* event) override;
  bool hasTakenTouch(const Touch* touch) const override;
  void adoptTouch(int touchId) override;

  PageView() = default;

 private:
  void layoutPages();
  void moveTo(float x, float seconds);
  void step(float dt);
  void arrive();
  ssize_t clampIndex(ssize_t index) const;
  bool touchBegan(Touch* touch);
  void touchMoved(Touch* touch);
  void touchFinished(Touch* touch);

  Node* m_container = nullptr;  // child
  std::vector<Node*> m_pages;  // children of the container
  ssize_t m_current = 0;
  Callback m_callback;
  bool m_touchEnabled = true;
  EventListenerTouchOneByOne* m_listener = nullptr;
  int m_touchId = -1;
  bool m_intercepted = false;  // the touch reaches us through a button
  float m_dragTravel = 0.0f;

  bool m_moving = false;
  float m_fromX = 0.0f;
  float m_toX = 0.0f;
  float m_duration = 0.0f;
  float m_elapsed = 0.0f;
};

}  // namespace platform
