#pragma once

#include <map>
#include <string>

#include "platform/base/Color.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/widgets/Control.h"
#include "platform/widgets/TouchInterceptor.h"

namespace platform {

// A button of a title label over a Scale9Sprite background, each chosen per state (normal,
// highlighted, disabled, selected; a state without its own title, title colour or background uses
// the normal state's). Size: with background adjustment on (the default), the background wraps
// the title plus the margins; off, it takes the preferred size when one is set, else its own. The
// button's content size is the larger of title and background; both sit at its centre.
// Zoom on touch down scales the button by 1.1 while it is held. Touch-down fires on the press,
// touch-up-inside on a release over the button, touch-up-outside elsewhere.
// Dump: title, state, enabled, selected (and the children: the current background and the label).
class ControlButton : public Control {
 public:
  static ControlButton* create();
  static ControlButton* create(Scale9Sprite* background);
  static ControlButton* create(Label* title, Scale9Sprite* background);
  static ControlButton* create(const std::string& title, const std::string& fontName, float fontSize);

  bool init() override;
  bool initWithLabelAndBackgroundSprite(Label* title, Scale9Sprite* background);

  void setTitleForState(const std::string& title, State state);
  std::string getTitleForState(State state) const;
  std::string getCurrentTitle() const { return getTitleForState(getState()); }
  void setTitleColorForState(const Color3B& color, State state);
  Color3B getTitleColorForState(State state) const;
  void setTitleTTFForState(const std::string& fontFile, State state);
  void setTitleTTFSizeForState(float size, State state);
  void setTitleLabelForState(Label* label, State state);
  Label* getTitleLabel() const { return m_titleLabel; }

  void setBackgroundSpriteForState(Scale9Sprite* sprite, State state);
  void setBackgroundSpriteFrameForState(SpriteFrame* frame, State state);
  Scale9Sprite* getBackgroundSpriteForState(State state) const;
  // The background shown now.
  Scale9Sprite* getBackgroundSprite() const { return m_currentBackground; }

  void setPreferredSize(const Size& size);
  const Size& getPreferredSize() const { return m_preferredSize; }
  void setAdjustBackgroundImage(bool adjust);
  bool doesAdjustBackgroundImage() const { return m_adjustBackground; }
  void setZoomOnTouchDown(bool zoom) { m_zoomOnTouchDown = zoom; }
  bool getZoomOnTouchDown() const { return m_zoomOnTouchDown; }
  void setMargins(int marginH, int marginV);

  void setEnabled(bool enabled) override;
  void setSelected(bool selected) override;
  void setHighlighted(bool highlighted) override;

  void onExit() override;
  void describe(NodeDescription& out) const override;

  ControlButton() = default;

 protected:
  bool onTouchBegan(Touch* touch, Event* event) override;
  void onTouchMoved(Touch* touch, Event* event) override;
  void onTouchEnded(Touch* touch, Event* event) override;
  void onTouchCancelled(Touch* touch, Event* event) override;
  void needsLayout() override;

 private:
  void zoom(bool in);
  // Ends the hand-over to the container; true when the container took the touch.
  bool finishInterception(Touch* touch, Event* event);

  Label* m_titleLabel = nullptr;  // child
  Scale9Sprite* m_currentBackground = nullptr;  // child while shown
  std::map<State, std::string> m_titles;
  std::map<State, Color3B> m_titleColors;
  std::map<State, RefPtr<Scale9Sprite>> m_backgrounds;
  std::map<const Scale9Sprite*, Size> m_naturalSizes;  // keyed by the held backgrounds
  Size m_preferredSize;
  bool m_adjustBackground = true;
  bool m_zoomOnTouchDown = true;
  float m_marginH = 24.0f;
  float m_marginV = 12.0f;
  float m_restScaleX = 1.0f;
  float m_restScaleY = 1.0f;
  bool m_zoomed = false;
  bool m_touchInside = false;
  // The scrolling container around a press under way, and whether it took the touch.
  TouchInterceptor* m_interceptor = nullptr;
  RefPtr<Node> m_interceptorNode;
  bool m_takenAway = false;
  int m_touchId = -1;
  bool m_inLayout = false;
};

}  // namespace platform
