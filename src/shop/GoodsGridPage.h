#pragma once

#include "platform/base/Geometry.h"
#include "uikit/TabLayer.h"

namespace platform {
class EventListenerTouchOneByOne;
class Node;
class ScrollView;
class Touch;
}  // namespace platform

// The base of the market's scrolled goods pages (the dragon-soul and special-offer shops): a
// board with a vertical scroll view of goods items tagged 1000 + n, each with a picture frame
// (tag 100) and a buy plate (tag 200). A touch is a tap only when it moved less than 10 points
// in all; a tap on a plate buys, a tap on a frame shows the goods' details.
class GoodsGridPage : public TabLayer {
 public:
  static constexpr int ITEM_TAG_BASE = 1000;
  static constexpr int FRAME_TAG = 100;
  static constexpr int PLATE_TAG = 200;
  static constexpr float TAP_DISTANCE = 10.0f;

  void onEnter() override;
  void onExit() override;

  platform::ScrollView* getScrollView() const { return m_ScrollView; }
  platform::Node* getContent() const { return m_Content; }
  // The item of number n, or null.
  platform::Node* getItem(int n) const;

 protected:
  // The board of `width` by h − 40·s centred in the page, and the scroll view inside it.
  bool buildBoard(float width, float h, float s);
  // What the two taps do on item n.
  virtual void onItemBuy(int n) = 0;
  virtual void onItemDetail(int n) = 0;
  // The goods-item background with its picture frame and buy plate, `size` big.
  platform::Node* makeItem(const platform::Size& size, int n, const std::string& frameName);

  float m_Scale = 1.0f;
  platform::ScrollView* m_ScrollView = nullptr;  // child of the board
  platform::Node* m_Content = nullptr;           // the scroll view's container

 private:
  bool insideView(platform::Touch* touch) const;
  void onTap(platform::Touch* touch);

  platform::Vec2 m_Moved;
  platform::EventListenerTouchOneByOne* m_Listener = nullptr;  // held by the dispatcher
};
