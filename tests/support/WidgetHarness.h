#pragma once

#include <sys/types.h>

#include <string>

#include "platform/base/Geometry.h"
#include "support/EngineHarness.h"
#include "support/EngineTest.h"

namespace platform {
class ControlButton;
class EditBox;
class ImageButton;
class Node;
class PageView;
class ScrollView;
class TableView;
}  // namespace platform

namespace testing_support {

// Presses widgets the way a player does, through real touches at their on-screen centre. A press
// that a player could not make (the widget is disabled, hidden, off screen or clipped away at
// that point) sends no touch and returns false.
class WidgetHarness {
 public:
  explicit WidgetHarness(EngineHarness& engine) : m_engine(engine) {}

  // The centre of the node's rectangle in world (design) coordinates.
  static platform::Vec2 centreOf(const platform::Node* node);

  bool press(platform::ControlButton* button);
  bool press(platform::ImageButton* button);
  // Taps the box open (unless it is already editing), types `text` (what the mode and the length
  // allow) and presses return. False, typing nothing, when the tap cannot open it: the box is
  // disabled, hidden, clipped away, or covered by something that takes the touch (a popup).
  bool typeInto(platform::EditBox* box, const std::string& text, bool pressReturn = true);
  // Drags from the view's centre by `delta` in 5 moves.
  bool scroll(platform::ScrollView* view, const platform::Vec2& delta);
  // The same drag starting on `startOn` (a button in a cell); false when that point is not
  // inside the view as the player sees it.
  bool scroll(platform::ScrollView* view, const platform::Vec2& delta, const platform::Node* startOn);
  // Taps the centre of the live cell at `idx`; false when that cell is not shown.
  bool tapCell(platform::TableView* table, ssize_t idx);
  // Drags a page width to the left (+1) or right (−1) and lets the turn finish.
  bool turnPage(platform::PageView* view, int direction);

 private:
  EngineHarness& m_engine;
};

// An engine test that also clears the sprite-frame and texture caches (placeholder frames off)
// before and after each test.
class WidgetTest : public EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  WidgetHarness widgets{engine};
};

void resetWidgetCaches();

}  // namespace testing_support
