#pragma once

#include <string>

#include "platform/base/Geometry.h"
#include "platform/engine/Layer.h"

namespace platform {
class ControlButton;
}

// The one overlay every newbie hint is drawn with: a framed dark text box with the step's text, a
// bouncing arrow and, for the steps that lead through a click, a dimming mask, a copy of the
// button to press and a blinking circle over it. Pressing the circle writes the step into the
// target's guide-step slot, runs the target's click and removes the overlay; step 4 presses its
// target by itself after 3 s.
//
// The overlay is named "NewbieGuidUI" and stacks on its parent like a popup (z-order = tag =
// highest popup tag there, at least 100, plus 100). A step outside the table builds an empty
// overlay; a guide with children counts as shown.
class NewbieGuideUI : public platform::Layer {
 public:
  static constexpr const char* NAME = "NewbieGuidUI";
  static constexpr float AUTO_PRESS_SECONDS = 3.0f;

  // The elements a step shows.
  enum Element : unsigned { MASK = 1, TEXT = 2, ARROW = 4, COPY = 8, CIRCLE = 16 };

  // One row of the step table, positions in points of the screen for a screen height `height`.
  struct Layout {
    int step = 0;
    platform::Vec2 box;
    platform::Size boxSize;
    platform::Vec2 arrow;
    bool flipped = false;
    platform::Vec2 highlight;
    unsigned elements = 0;
    std::string copySprite;  // the button copy's picture; empty for the "挑 战" button or none
    std::string text;        // empty for step 4's rich text
  };
  // False for a step without a row.
  static bool layoutFor(int step, float height, Layout& out);

  // Null (and nothing added) without a parent. `target` is the button the guide stands for
  // (a CustomButton), or null.
  static NewbieGuideUI* create(platform::Node* parent, int step, platform::Node* target);
  bool init(platform::Node* parent, int step, platform::Node* target);

  void setOriginalButton(platform::Node* target) { m_Target = target; }
  // The circle's press.
  void onBtnTouch();

  void onEnter() override;
  void onExit() override;

  int getStep() const { return m_Step; }
  platform::Node* getTarget() const { return m_Target; }
  platform::Node* getTextBox() const { return m_TextBox; }
  platform::Node* getMask() const { return m_Mask; }
  platform::ControlButton* getCircle() const { return m_Circle; }

 private:
  void build(const Layout& layout);
  void buildTextBox(const Layout& layout);
  // Runs the target's click; with `writeStep` the guide's step goes into its slot first.
  void pressTarget(bool writeStep);

  int m_Step = 0;
  // Not held: a button of the same scene, which outlives the overlay or takes it along.
  platform::Node* m_Target = nullptr;
  platform::Node* m_TextBox = nullptr;  // child
  platform::Node* m_Mask = nullptr;     // child
  platform::ControlButton* m_Circle = nullptr;  // child
};
