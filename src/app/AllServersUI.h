#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/engine/Layer.h"

namespace platform {
class Event;
class ScrollView;
class Touch;
}  // namespace platform

struct Gate2ClientServerInfo;

// The scrolling list of every server with its state. A tap (a touch that travelled less than 10)
// on a row picks that server; a longer drag only scrolls.
class AllServersUI : public platform::Layer {
 public:
  static constexpr float WIDTH = 478.0f;
  static constexpr float ROW_HEIGHT = 50.0f;
  static constexpr float TAP_TRAVEL = 10.0f;

  static AllServersUI* create();
  bool init() override;

  // Rows in the list's order; the records stay the caller's and are read only here.
  void setServers(std::vector<Gate2ClientServerInfo*> servers);
  // Runs the select callback, then closes the list.
  void selectServer(int id);

  std::function<void(int32_t)> m_SelectCallback;

  platform::Node* getBoard() const { return m_Board; }
  platform::Node* getContainer() const { return m_Container; }
  platform::ScrollView* getScrollView() const { return m_ScrollView; }

  AllServersUI() = default;

 private:
  void onTouchEnded(platform::Touch* touch, platform::Event* event);

  int32_t m_ExtraHeight = 150;
  platform::Layer* m_Container = nullptr;        // shown by the scroll view
  platform::ScrollView* m_ScrollView = nullptr;  // child of the board
  platform::Vec2 m_Drag;
  platform::Node* m_Board = nullptr;  // child
};
