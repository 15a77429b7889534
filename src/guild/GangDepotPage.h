#pragma once

#include <memory>
#include <string>

#include "platform/base/Geometry.h"
#include "uikit/TabLayer.h"

namespace platform {
class EventListenerTouchOneByOne;
class Node;
class ScrollView;
}  // namespace platform

class PageHandlers;

// What the depot's two pages share: a scroll view of cards three to a row, and taps told apart
// from drags (a touch that moved 10 points or more selects nothing). A tap on a card's frame
// shows the detail, one on its button exchanges; the index is the card's place in the page's
// list, which each page keeps as ids.
class GangDepotPage : public TabLayer {
 public:
  static constexpr int CARD_TAG = 1000;
  static constexpr int FRAME_TAG = 100;
  static constexpr int BUTTON_TAG = 200;
  static constexpr float CARD_WIDTH = 176.0f;
  static constexpr float CARD_HEIGHT = 246.0f;
  static constexpr float ROW_HEIGHT = 265.0f;
  static constexpr float VIEW_HEIGHT = 679.0f;
  static constexpr float TAP_SLOP = 10.0f;

  GangDepotPage();
  ~GangDepotPage() override;

  void onEnter() override;
  void onExit() override;

  virtual void onTouchCharge(int index) = 0;
  virtual void onTouchIcon(int index) = 0;

  platform::ScrollView* getScrollView() const { return m_ScrollView; }
  platform::Node* getContainer() const { return m_Container; }
  // The centre of a card, by the grid's rule, for `count` cards.
  static platform::Vec2 cardCentre(int index, int count);

 protected:
  bool initPage();
  // Rebuilds the grid from `count` cards made by `card(i)`; `width` is the container's.
  template <typename Make>
  void rebuild(int count, float width, Make&& card);
  virtual bool pulses() const { return false; }
  virtual void registerHandlers(PageHandlers& handlers) = 0;

 private:
  void placeGrid(int count, float width);
  bool inView(const platform::Vec2& location) const;
  void onTap(const platform::Vec2& location);

  platform::ScrollView* m_ScrollView = nullptr;  // child
  platform::Node* m_Container = nullptr;         // child of the scroll view
  platform::Vec2 m_Moved;
  platform::EventListenerTouchOneByOne* m_Listener = nullptr;  // held by the dispatcher
  std::unique_ptr<PageHandlers> m_Handlers;
};

template <typename Make>
void GangDepotPage::rebuild(int count, float width, Make&& card) {
  if (m_Container == nullptr) return;
  m_Container->removeAllChildren();
  for (int i = 0; i < count; ++i) {
    platform::Node* made = card(i);
    if (made == nullptr) continue;
    made->setPosition(cardCentre(i, count));
    made->setTag(CARD_TAG + i);
    m_Container->addChild(made);
  }
  placeGrid(count, width);
}
